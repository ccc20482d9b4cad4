// OpenGL 3.3 core declarations. The system GL library exports every core entry point, so no
// loader is needed on the Linux desktops we build for.
#pragma once

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
