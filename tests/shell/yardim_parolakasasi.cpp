#include "yardim_parolakasasi.h"

namespace
{

BellekKasasi* g_kasa = nullptr;

// Before main: every window of every shell test finds this keyring.
[[maybe_unused]] const bool g_kuruldu = [] {
    auto k = std::make_unique<BellekKasasi>();
    g_kasa = k.get();
    zelvar::setParolaKasasi(std::move(k));
    return true;
}();

} // namespace

BellekKasasi& testKasasi()
{
    return *g_kasa;
}
