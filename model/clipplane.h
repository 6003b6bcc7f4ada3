#pragma once
// ClipPlane lives beside Transform, which it owns.
#include "model/transform.h"
