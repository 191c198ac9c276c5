/*
 * Builds one C locale on first use, shares it among all scopes and never frees it.
 */
#include "kit/KCLocaleScope.h"

#include <clocale>
#include <locale.h>

KCLocaleScope::KCLocaleScope() {
    static locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    if (cLocale) mOld = static_cast<void*>(uselocale(cLocale));
}

KCLocaleScope::~KCLocaleScope() {
    if (mOld) uselocale(static_cast<locale_t>(mOld));
}
