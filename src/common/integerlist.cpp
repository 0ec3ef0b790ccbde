/*
 * Implements the bounded, optionally sorted integer list. Each mutator first checks range, index
 * and sortedness, and throws EListError before it touches the items. After a change it calls the
 * virtual Changed hook, so a call that fails leaves both the list and its listeners untouched. A
 * sorted list stays ascending because Add inserts by binary search, which is why positional edits
 * are refused on it. TTabStopList only fixes the bounds and forwards Changed to a callback.
 */
#include "common/integerlist.h"

#include "common/exceptions.h"

#include <limits>

namespace pn {

void TIntegerList::CheckRange(int value) const {
    // Equal bounds mean no bounds, so a default list (0, 0) accepts any int.
    if (FMin != FMax && (value < FMin || value > FMax))
        throw EListError(QStringLiteral("Value must be within %1..%2").arg(FMin).arg(FMax));
}

void TIntegerList::CheckIndex(int index) const {
    if (index < 0 || index >= Count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

void TIntegerList::CheckUnsorted() const {
    if (FSorted)
        throw EListError(QStringLiteral("Operation not allowed on sorted list"));
}

int TIntegerList::FindSorted(int value, bool& found) const {
    int lo = 0;
    int hi = Count() - 1;
    found = false;
    // This is a lower-bound binary search. Example on [2, 5, 5, 9] looking for 5: mid 1 holds 5,
    // so hi becomes 0 and found is set. Then mid 0 holds 2, so lo becomes 1. The result is 1, the
    // first 5.
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        if (FList[mid] < value) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
            if (FList[mid] == value)
                found = true;
        }
    }
    return lo; // first position holding a value >= `value`
}

int TIntegerList::Add(int value) {
    CheckRange(value);
    int index = Count();
    if (FSorted) {
        bool found = false;
        index = FindSorted(value, found);
        // When duplicates are accepted, the new value goes in before its equal ones. Under Ignore,
        // the index of the first equal value is returned, nothing changes and Changed is not
        // called.
        if (found) {
            if (FDuplicates == TDuplicates::Ignore)
                return index;
            if (FDuplicates == TDuplicates::Error)
                throw EListError(QStringLiteral("List does not allow duplicates"));
        }
    }
    FList.insert(index, value);
    Changed();
    return index;
}

void TIntegerList::AddIntegers(const TIntegerList& other) {
    const QList<int> values = other.FList; // other may be this list
    // On a sorted list every value passes through the duplicate rule, so adding a list to itself
    // under Ignore changes nothing.
    for (int value : values)
        Add(value);
}

void TIntegerList::Insert(int index, int value) {
    CheckUnsorted();
    // An index equal to Count is allowed and appends the value.
    if (index < 0 || index > Count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    CheckRange(value);
    FList.insert(index, value);
    Changed();
}

void TIntegerList::Delete(int index) {
    CheckIndex(index);
    FList.removeAt(index);
    Changed();
}

void TIntegerList::Clear() {
    // An empty list is left alone and Changed is not called, so listeners hear only about real
    // changes.
    if (FList.isEmpty())
        return;
    FList.clear();
    Changed();
}

void TIntegerList::Exchange(int index1, int index2) {
    CheckUnsorted();
    CheckIndex(index1);
    CheckIndex(index2);
    FList.swapItemsAt(index1, index2);
    Changed();
}

void TIntegerList::Move(int from, int to) {
    CheckUnsorted();
    CheckIndex(from);
    CheckIndex(to);
    FList.move(from, to);
    Changed();
}

int TIntegerList::IndexOf(int value) const {
    if (FSorted) {
        bool found = false;
        const int index = FindSorted(value, found);
        return found ? index : -1;
    }
    return int(FList.indexOf(value));
}

void TIntegerList::QuickSort(int lo, int hi) {
    while (lo < hi) {
        const int pivot = FList[lo + (hi - lo) / 2];
        int i = lo;
        int j = hi;
        while (i <= j) {
            while (FList[i] < pivot)
                ++i;
            while (FList[j] > pivot)
                --j;
            if (i <= j)
                FList.swapItemsAt(i++, j--);
        }
        // Recurse into the smaller half to bound the stack depth.
        if (j - lo < hi - i) {
            QuickSort(lo, j);
            lo = i;
        } else {
            QuickSort(i, hi);
            hi = j;
        }
    }
}

void TIntegerList::Sort() {
    // A list already marked sorted is kept in order by its inserts, so it is not sorted again.
    // SetSorted depends on this: it calls Sort before it sets the flag.
    if (FSorted || Count() < 2)
        return;
    QuickSort(0, Count() - 1);
    Changed();
}

int TIntegerList::Items(int index) const {
    CheckIndex(index);
    return FList[index];
}

void TIntegerList::SetItems(int index, int value) {
    CheckUnsorted();
    CheckIndex(index);
    CheckRange(value);
    FList[index] = value;
    Changed();
}

void TIntegerList::SetMin(int value) {
    if (value == FMin)
        return;
    for (int v : FList)
        if (v < value)
            throw EListError(QStringLiteral("Unable to set new minimum value.\rList contains "
                                            "values below %1")
                                 .arg(value));
    // Raising the minimum above the maximum moves the maximum up too, so Min never exceeds Max.
    // Bounds are not items, so Changed is not called here.
    FMin = value;
    if (FMin > FMax)
        FMax = FMin;
}

void TIntegerList::SetMax(int value) {
    if (value == FMax)
        return;
    for (int v : FList)
        if (v > value)
            throw EListError(QStringLiteral("Unable to set new maximum value.\rList contains "
                                            "values above %1")
                                 .arg(value));
    FMax = value;
    if (FMax < FMin)
        FMin = FMax;
}

void TIntegerList::SetSorted(bool value) {
    if (value == FSorted)
        return;
    if (value)
        Sort();
    FSorted = value;
}

void TIntegerList::Assign(const TIntegerList& other) {
    if (&other == this)
        return;
    FMin = other.FMin;
    FMax = other.FMax;
    FSorted = other.FSorted;
    FDuplicates = other.FDuplicates;
    FList = other.FList;
    Changed();
}

TTabStopList::TTabStopList(std::function<void()> onChange)
    : TIntegerList(0, std::numeric_limits<int>::max()), FOnChange(std::move(onChange)) {}

void TTabStopList::Changed() {
    if (FOnChange)
        FOnChange();
}

} // namespace pn
