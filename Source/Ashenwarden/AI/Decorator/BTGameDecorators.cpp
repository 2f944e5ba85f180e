/*
 * Requests the class object of each decorator included here, so that a tree asset can find it by
 * name. This has to run before trees are loaded.
 */
#include "Ashenwarden/AI/Decorator/BTGameDecorators.h"

#include "Ashenwarden/AI/Decorator/BTD_BlackBoardCompare.h"
#include "Ashenwarden/AI/Decorator/BTD_BlackBoardInit.h"
#include "Ashenwarden/AI/Decorator/BTD_Character_GameMode_NotPlay.h"
#include "Ashenwarden/AI/Decorator/BTD_Character_GetMoveStatus.h"
#include "Ashenwarden/AI/Decorator/BTD_Character_IsAttackable.h"
#include "Ashenwarden/AI/Decorator/BTD_Character_IsInRange.h"
#include "Ashenwarden/AI/Decorator/BTD_Character_IsInRange_Enemy.h"
#include "Ashenwarden/AI/Decorator/BTD_Character_IsInRange_Player.h"
#include "Ashenwarden/AI/Decorator/BTD_Character_IsMoveStick.h"
#include "Ashenwarden/AI/Decorator/BTD_Character_IsMoveable.h"
#include "Ashenwarden/AI/Decorator/BTD_Character_IsPatrolable.h"
#include "Ashenwarden/AI/Decorator/BTD_Character_IsSkillable.h"
#include "Ashenwarden/AI/Decorator/BTD_Character_IsState.h"
#include "Ashenwarden/AI/Decorator/BTD_CheckExistDropItem.h"
#include "Ashenwarden/AI/Decorator/BTD_Chracter_HasEnemyPresent.h"
#include "Ashenwarden/AI/Decorator/BTD_Player_IsState.h"
#include "Ashenwarden/AI/Decorator/BTT_PlayerAutoPlay.h"

// StaticClass is called for its effect and the result is dropped. A new decorator needs both an
// include above and a line here, so that its name is known when a tree is loaded.
void AwGameAINodes::RegisterDecoratorClasses()
{
	UBTD_Character_IsMoveable::StaticClass();
	UBTD_Character_IsAttackable::StaticClass();
	UBTD_Character_IsSkillable::StaticClass();
	UBTD_Character_GetMoveStatus::StaticClass();
	UBTD_Character_IsPatrolable::StaticClass();
	UBTD_Character_IsMoveStick::StaticClass();
	// Belongs in this list despite its BTT prefix, as it derives from UBTDecorator.
	UBTT_PlayerAutoPlay::StaticClass();
	UBTD_Character_GameMode_NotPlay::StaticClass();
	UBTD_Chracter_HasEnemyPresent::StaticClass();
	UBTD_CheckExistDropItem::StaticClass();
	UBTD_Character_IsState::StaticClass();
	UBTD_Player_IsState::StaticClass();
	UBTD_Character_IsInRange_Enemy::StaticClass();
	UBTD_Character_IsInRange_Player::StaticClass();
	UBTD_Character_IsInRange::StaticClass();
	// Evaluating this one writes a blackboard key, and UBTD_Chracter_HasEnemyPresent can clear the
	// character's enemy, so neither is marked read-only.
	UBTD_BlackBoardInit::StaticClass();
	UBTD_BlackBoardCompare::StaticClass();
}
