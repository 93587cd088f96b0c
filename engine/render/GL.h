#pragma once

// The one place that includes the GL ES 2 API.
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
