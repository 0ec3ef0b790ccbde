#pragma once

#include <QList>
#include <functional>

// An ordered list of 32-bit integers with optional bounds. When Min and Max differ, every stored
// value must lie within them; when they are equal the values are unbounded. A sorted list keeps
// its items ascending: Add inserts in order and IndexOf searches binary.
namespace pn {

enum class TDuplicates { Ignore, Accept, Error };

class TIntegerList {
public:
    TIntegerList() = default;
    TIntegerList(int min, int max) : FMin(min), FMax(max) {}
    virtual ~TIntegerList() = default;

    int Add(int value);
    void AddIntegers(const TIntegerList& other);
    void Insert(int index, int value);
    void Delete(int index);
    void Clear();
    void Exchange(int index1, int index2);
    void Move(int from, int to);
    int IndexOf(int value) const;
    void Sort();

    int Items(int index) const;
    void SetItems(int index, int value);
    int Count() const { return int(FList.size()); }

    int Min() const { return FMin; }
    void SetMin(int value);
    int Max() const { return FMax; }
    void SetMax(int value);
    bool Sorted() const { return FSorted; }
    void SetSorted(bool value);
    TDuplicates Duplicates() const { return FDuplicates; }
    void SetDuplicates(TDuplicates value) { FDuplicates = value; }

    void Assign(const TIntegerList& other);
    bool Equals(const TIntegerList& other) const { return FList == other.FList; }
    const QList<int>& Values() const { return FList; }

protected:
    // Runs after every change of the items.
    virtual void Changed() {}

private:
    void CheckRange(int value) const;
    void CheckIndex(int index) const;
    void CheckUnsorted() const;
    void QuickSort(int lo, int hi);
    int FindSorted(int value, bool& found) const;

    QList<int> FList;
    int FMin = 0;
    int FMax = 0;
    bool FSorted = false;
    TDuplicates FDuplicates = TDuplicates::Accept;
};

// Tab stops of a tabbed list box, in average character widths: bounded to 0..2147483647, and it
// tells its owner whenever an item is set, inserted or deleted.
class TTabStopList : public TIntegerList {
public:
    explicit TTabStopList(std::function<void()> onChange = {});
    void SetOnChange(std::function<void()> onChange) { FOnChange = std::move(onChange); }

protected:
    void Changed() override;

private:
    std::function<void()> FOnChange;
};

} // namespace pn
