// Everything a host needs to drive the engine.
#ifndef VORTAINE_H
#define VORTAINE_H

#include "abi.h"
#include "camera.h"
#include "engine.h"
#include "filesystem.h"
#include "input.h"
#include "log.h"
#include "math.h"
#include "openal.h"
#include "opengl.h"
#include "ref.h"
#include "streams.h"
#include "text.h"
#include "texture.h"
#include "window.h"

#endif
