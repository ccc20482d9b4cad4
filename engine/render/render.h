// The render model in one include.
#pragma once

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_frame.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_stats.h"
#include "engine/render/render_world.h"
#include "engine/render/texture.h"
#include "engine/render/texture_gen.h"
