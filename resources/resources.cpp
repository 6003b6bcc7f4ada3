#include <QtCore/QtGlobal>

// Static libraries drop resource initialisers nobody references; main() calls
// this so the icons and the translation are always registered.
void orvixInitResources()
{
    Q_INIT_RESOURCE(resources);
#ifdef ORVIX_HAS_TRANSLATIONS
    Q_INIT_RESOURCE(translations);
#endif
}
