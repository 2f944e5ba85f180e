// The skill classes register by name wherever their headers are included; this unit keeps them in
// the world layer's library.
#include "Ashenwarden/Skill/SkillBase.h"
#include "Ashenwarden/Skill/GimmickBase.h"
#include "Ashenwarden/Skill/ProjectileBase.h"
