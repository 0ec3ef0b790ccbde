// The ValidChars grammar of the filtered text field: any text is either refused or gives a
// character set that the field's filter then applies.
#include "common/textutils.h"
#include "controls/filteredit.h"
#include "fuzzinput.h"

PN_FUZZ_CORE_APPLICATION

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const QString& text : {QString::fromUtf8(bytes), QString::fromLatin1(bytes)}) {
        pn::TCharSet set;
        if (!pn::TFilterEdit::ParseValidChars(text, set))
            continue;
        const QString kept = pn::KeepChars(text, set);
        for (const QChar c : kept)
            PN_FUZZ_CHECK(pn::InCharSet(set, c));
    }
    return 0;
}
