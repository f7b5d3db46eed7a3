// Everything a host needs to drive the engine.
#ifndef VORTAINE_H
#define VORTAINE_H

#include "abi.h"
#include "camera.h"
#include "constants.h"
#include "engine.h"
#include "fbo.h"
#include "filesystem.h"
#include "input.h"
#include "log.h"
#include "mathlib.h"
#include "model.h"
#include "occlusion.h"
#include "openal.h"
#include "opengl.h"
#include "particles.h"
#include "ref.h"
#include "shader.h"
#include "streams.h"
#include "text.h"
#include "texture.h"
#include "texture1d.h"
#include "texture3d.h"
#include "textureqube.h"
#include "vbo.h"
#include "window.h"

#endif
