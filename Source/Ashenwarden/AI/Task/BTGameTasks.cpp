/*
 * Makes the game's task classes known by name in one pass, by asking each of them for its class
 * object. Tree assets refer to tasks by class name, so this has to run before such a tree is
 * loaded.
 */
#include "Ashenwarden/AI/Task/BTGameTasks.h"

#include "Ashenwarden/AI/Task/BTT_BlackBoardCompare.h"
#include "Ashenwarden/AI/Task/BTT_BlackBoardRandom.h"
#include "Ashenwarden/AI/Task/BTT_BlackboardInit.h"
#include "Ashenwarden/AI/Task/BTT_Character_MoveTo.h"
#include "Ashenwarden/AI/Task/BTT_Character_MoveToDropItem.h"
#include "Ashenwarden/AI/Task/BTT_Character_MoveToPlayer.h"
#include "Ashenwarden/AI/Task/BTT_Character_PatrolMoveTo.h"
#include "Ashenwarden/AI/Task/BTT_Character_SetState.h"
#include "Ashenwarden/AI/Task/BTT_InitFirstSpawnWait.h"
#include "Ashenwarden/AI/Task/BTT_QV_MoveTo.h"
#include "Ashenwarden/AI/Task/BTT_SetTargetLocation.h"

void AwGameAINodes::RegisterTaskClasses()
{
	// The returned class objects are ignored because the calls matter only for the registration
	// they cause. A new task class needs its own call here and its include above.
	UBTT_Character_MoveTo::StaticClass();
	UBTT_Character_MoveToPlayer::StaticClass();
	UBTT_Character_PatrolMoveTo::StaticClass();
	UBTT_Character_MoveToDropItem::StaticClass();
	UBTT_QV_MoveTo::StaticClass();
	UBTT_SetTargetLocation::StaticClass();
	UBTT_BlackboardInit::StaticClass();
	UBTT_InitFirstSpawnWait::StaticClass();
	UBTT_Character_SetState::StaticClass();
	UBTT_BlackBoardCompare::StaticClass();
	UBTT_BlackBoardRandom::StaticClass();
}
