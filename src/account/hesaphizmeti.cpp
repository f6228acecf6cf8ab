#include "hesaphizmeti.h"

namespace zelvar
{

void HesapPencereleri::siparisHareketleriniGoster(int /*stokno*/) {}

void HesapPencereleri::bakiyeleriGoster() {}

} // namespace zelvar
