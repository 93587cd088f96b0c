#pragma once

// Every action family in one include.
#include "engine/scene/Action.h"
#include "engine/scene/ActionAppearance.h"
#include "engine/scene/ActionCompound.h"
#include "engine/scene/ActionEase.h"
#include "engine/scene/ActionInstant.h"
#include "engine/scene/ActionInterval.h"
#include "engine/scene/ActionProgress.h"
#include "engine/scene/ActionTransform.h"
