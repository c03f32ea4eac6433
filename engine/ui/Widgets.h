#pragma once

// Umbrella for the UI widgets.
#include "engine/ui/Anchor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputHint.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
