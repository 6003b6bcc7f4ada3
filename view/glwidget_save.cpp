// Saving the active model through the format writers.
#include "view/glwidget.h"

// unfinished: the save command comes with the writers
