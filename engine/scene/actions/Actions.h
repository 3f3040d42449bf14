#pragma once
// Every action of the engine, for code that builds animations.
#include "engine/scene/actions/Action.h"
#include "engine/scene/actions/ActionInstant.h"
#include "engine/scene/actions/ActionInterval.h"
#include "engine/scene/actions/ActionManager.h"
#include "engine/scene/actions/EaseActions.h"
#include "engine/scene/actions/FadeActions.h"
#include "engine/scene/actions/MoveActions.h"
#include "engine/scene/actions/OrbitCamera.h"
#include "engine/scene/actions/Repeat.h"
#include "engine/scene/actions/ScaleActions.h"
#include "engine/scene/actions/Sequence.h"
#include "engine/scene/actions/Spawn.h"
