#include "Ashenwarden/UI/HUD/HUDWidgets.h"

#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/WS_MainMenuC.h"

void UWS_SkillHotKey::SetTabCursor(int32 Group, bool bShowTabs)
{
	bTabsShown = bShowTabs;
	LastAskedGroup = Group;
	if (Group == -1 || Group == -2)
	{
		const FGameData* Record = UClientDataManager::GetGameData();
		Group = Record ? Record->EquipInfo_.Select_ActiveSkillSlot : 0;
	}
	if (Group < 0 || Group > MaxGroup)
	{
		Group = 0;
	}
	if (Group != SelectedGroup)
	{
		SelectedGroup = Group;
		UpdateData();
	}
}
