// Every HUD widget the UI manager and the main screen reach, in one include: the info views, the
// top bar, the boss view, the gold gauge, the acquire effects, the chapter label, the skill bar and
// auto switches, the expendable keys, the buffs, the drop log, the guide quest panel, the menu
// buttons, the guide pointer.
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/UI/HUD/AcquireEffectWidgets.h"
#include "Ashenwarden/UI/HUD/BossViewWidgets.h"
#include "Ashenwarden/UI/HUD/HUDMenuButtons.h"
#include "Ashenwarden/UI/HUD/HotKeyWidgets.h"
#include "Ashenwarden/UI/HUD/ChapterWidgets.h"
#include "Ashenwarden/UI/HUD/GaugeGoldWidgets.h"
#include "Ashenwarden/UI/HUD/InfoViews.h"
#include "Ashenwarden/UI/HUD/QuestGuideDepth.h"
#include "Ashenwarden/UI/HUD/QuestGuideWidgets.h"
#include "Ashenwarden/UI/HUD/SkillHotKeyWidgets.h"
#include "Ashenwarden/UI/HUD/TopBarWidgets.h"
#include "Ashenwarden/UI/HUD/UsingBuffWidgets.h"
