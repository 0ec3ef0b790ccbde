// An update description of any contents through the parser the web update reads it with.
#include "app/webupdate.h"
#include "fuzzinput.h"

#include <cmath>

PN_FUZZ_CORE_APPLICATION

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const pn::TUpdateDescription description = pn::ParseUpdateDescription(bytes);
    PN_FUZZ_CHECK(description.Sha256.isEmpty() || description.Sha256.size() == 32);
    PN_FUZZ_CHECK(!description.Version || std::isfinite(*description.Version));
    (void)pn::IsNewerVersion(pn::CurrentVersion(), description.Version);
    (void)pn::IniValue(bytes, "PN10992021", "Version");
    return 0;
}
