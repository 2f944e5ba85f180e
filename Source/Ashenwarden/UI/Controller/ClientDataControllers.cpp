/*
 * Holds the functions that create the client's UI controllers and fill them from the game tables,
 * and looks them up for the data manager. The constructor registers one function per set-up row in
 * a map keyed by step, number and field name; RunSetupRow later finds and runs the one asked for.
 * Creating rows store a controller in a field of the manager, and most filling rows read that
 * field back, so the creating step has to run first. A second map reads a manager field by its
 * name. The remaining methods are small calls through which the manager reaches concrete
 * controller and widget classes.
 */
#include "Ashenwarden/UI/Controller/ClientDataControllers.h"

#include "Ashenwarden/UI/MainUI.h"

#include <type_traits>

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Table/EventShopTables.h"
#include "Ashenwarden/Table/ItemsTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/Table/AdvancementsInfoTable.h"
#include "Ashenwarden/Table/MakingsInfoTable.h"
#include "Ashenwarden/Table/BattleDataTableRows_Character.h"
#include "Ashenwarden/Table/PlayerSkillsTable.h"
#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Ashenwarden/UI/Store/WS_LimitedTimeProductList.h"
#include "Ashenwarden/UI/Controller/Ctrl_ActionReward.h"
#include "Ashenwarden/UI/Controller/Ctrl_Advancement.h"
#include "Ashenwarden/UI/Controller/Ctrl_BSkill.h"
#include "Ashenwarden/UI/Controller/Ctrl_ConditionData.h"
#include "Ashenwarden/UI/Controller/Ctrl_GuideQuest.h"
#include "Ashenwarden/UI/Controller/Ctrl_Costume.h"
#include "Ashenwarden/UI/Controller/Ctrl_Expendable.h"
#include "Ashenwarden/UI/Controller/Ctrl_HotKey.h"
#include "Ashenwarden/UI/Controller/Ctrl_InfoView.h"
#include "Ashenwarden/UI/Controller/Ctrl_Money.h"
#include "Ashenwarden/UI/Controller/Ctrl_Passive.h"
#include "Ashenwarden/UI/Controller/Ctrl_Dungeon.h"
#include "Ashenwarden/UI/Controller/Ctrl_RaidPortal.h"
#include "Ashenwarden/Table/RaidPortalsTable.h"
#include "Ashenwarden/UI/Controller/Ctrl_Stats.h"
#include "Ashenwarden/Table/EnhanceLevelsInfoTable.h"
#include "Ashenwarden/Table/SkillsTable.h"
#include "Ashenwarden/UI/Controller/Ctrl_Artifact.h"
#include "Ashenwarden/UI/Controller/Ctrl_Assignment.h"
#include "Ashenwarden/UI/Controller/Ctrl_ItemDropLog.h"
#include "Ashenwarden/UI/Controller/Ctrl_Pet.h"
#include "Ashenwarden/UI/Controller/Ctrl_Portal.h"
#include "Ashenwarden/UI/Controller/Ctrl_Rune.h"
#include "Ashenwarden/UI/Controller/Ctrl_SkillHotKey.h"
#include "Ashenwarden/UI/Controller/Ctrl_Soul.h"
#include "Ashenwarden/UI/Controller/Ctrl_SummonAccessory.h"
#include "Ashenwarden/UI/Controller/Ctrl_SummonArtifact.h"
#include "Ashenwarden/UI/Controller/Ctrl_SummonBelt.h"
#include "Ashenwarden/UI/Controller/Ctrl_SummonClass.h"
#include "Ashenwarden/UI/Controller/Ctrl_SummonGlove.h"
#include "Ashenwarden/UI/Controller/Ctrl_SummonPrize.h"
#include "Ashenwarden/UI/Controller/Ctrl_SummonSoul.h"
#include "Ashenwarden/UI/Controller/Ctrl_SummonWeapon.h"
#include "Ashenwarden/UI/Controller/Ctrl_Treasure.h"
#include "Ashenwarden/UI/Controller/Ctrl_Mail.h"
#include "Ashenwarden/UI/Controller/Ctrl_Making.h"
#include "Ashenwarden/UI/Controller/Ctrl_MissionPass.h"
#include "Ashenwarden/UI/Controller/Ctrl_Collection.h"
#include "Ashenwarden/UI/Controller/Ctrl_MonsterPicture.h"
#include "Ashenwarden/Table/BootiesTable.h"
#include "Engine/Framework/DataTable.h"
#include "Ashenwarden/UI/Controller/Ctrl_Product.h"
#include "Ashenwarden/UI/Controller/Ctrl_Ranking.h"
#include "Ashenwarden/UI/Controller/Data_LimitedTimeProduct.h"
#include "Ashenwarden/UI/Controller/Data_OtherPlayerInfo.h"
#include "Engine/UMG/UserWidget.h"

namespace
{
	using S = EClientDataStep;
	using M = UClientDataManager;

	// The result is null while there is no table manager, so the row functions test it before
	// reading a table. It is fetched anew on each run, not captured when the rows are registered.
	const UTableManager* Tables()
	{
		return UTableManager::_Instance.Get();
	}
}

// The static is constructed on the first call, so the registration of all rows and the check
// against the set-up table happen then. Later calls return the same object.
FClientDataControllers& FClientDataControllers::Get()
{
	static FClientDataControllers Controllers;
	return Controllers;
}

// The three parts are joined with colons, so number 27 of a step with field CtrlSummonBelt ends in
// ":27:CtrlSummonBelt". All three are needed: several fields share numbers 26 and 27, and
// CtrlCollection has two InitUIData rows, 4 and 5. Registration, look-up and check all build their
// keys here, which keeps them in agreement.
FString FClientDataControllers::RowKey(EClientDataStep Step, int32 Number, const TCHAR* Field)
{
	return FString::Printf(TEXT("%d:%d:%s"), int32(Step), Number, Field);
}

// The Add calls could stand in another order, since they just put entries in maps. The check has
// to stay last, because it walks the rows registered before it.
FClientDataControllers::FClientDataControllers()
{
	AddFields();
	AddShopRows();
	AddCreateRows();
	AddPictureBookRows();
	AddGrowthRows();
	AddAideAndBagRows();
	AddInitRows();
	CheckRowsInTable();
}

// Adding a key that is already in the map replaces the earlier function without a message, so two
// rows must not share step, number and field.
void FClientDataControllers::Make(EClientDataStep Step, int32 Number, const TCHAR* Field, FRun Run)
{
	Rows_.Add(RowKey(Step, Number, Field), MoveTemp(Run));
}

// Registers exactly as Make does. The separate name marks rows that mainly load data into a
// controller, though a few of them create the controller as well.
void FClientDataControllers::Fill(EClientDataStep Step, int32 Number, const TCHAR* Field, FRun Run)
{
	Make(Step, Number, Field, MoveTemp(Run));
}

// Lets a manager field be read by its name. The macro turns the member's name into the key, so key
// and member cannot drift apart, and a misspelt name fails to compile. The getters read the field
// at call time, so they see a controller that is created or replaced after registration.
void FClientDataControllers::AddFields()
{
	// The fields whose classes exist, by name.
#define AW_CLIENT_FIELD(Name) Fields_.Add(TEXT(#Name), [](const M& Manager) -> UObject* { return Manager.Name.Get(); })
	AW_CLIENT_FIELD(CtrlExpendable);
	AW_CLIENT_FIELD(CtrlAdvancement);
	AW_CLIENT_FIELD(CtrlBSkill);
	AW_CLIENT_FIELD(CtrlPortal);
	AW_CLIENT_FIELD(CtrlSkillHotKey);
	AW_CLIENT_FIELD(CtrlConditionData);
	AW_CLIENT_FIELD(CtrlActionReward);
	AW_CLIENT_FIELD(Ctrl_ItemDropLog);
	AW_CLIENT_FIELD(CtrlSummonPrize);
	AW_CLIENT_FIELD(CtrlSummonWeapon);
	AW_CLIENT_FIELD(CtrlSummonArmor);
	AW_CLIENT_FIELD(CtrlSummonAccessory);
	AW_CLIENT_FIELD(CtrlSummonGlove);
	AW_CLIENT_FIELD(CtrlSummonBelt);
	AW_CLIENT_FIELD(CtrlWeapon);
	AW_CLIENT_FIELD(CtrlClass);
	AW_CLIENT_FIELD(CtrlAccessory);
	AW_CLIENT_FIELD(CtrlGlove);
	AW_CLIENT_FIELD(CtrlBelt);
	AW_CLIENT_FIELD(CtrlSoul);
	AW_CLIENT_FIELD(CtrlArtifact);
	AW_CLIENT_FIELD(CtrlRune);
	AW_CLIENT_FIELD(Ctrl_Treasure);
	AW_CLIENT_FIELD(CtrlSummonSoul);
	AW_CLIENT_FIELD(CtrlSummonArtifact);
	AW_CLIENT_FIELD(CtrlBuyGame);
	AW_CLIENT_FIELD(CtrlMail);
	AW_CLIENT_FIELD(CtrlRanking);
	AW_CLIENT_FIELD(CtrlGuideQuest);
	AW_CLIENT_FIELD(CtrlMaking);
	AW_CLIENT_FIELD(CtrlAssignment);
	AW_CLIENT_FIELD(CtrlMissionPass);
	AW_CLIENT_FIELD(CtrlPet);
	AW_CLIENT_FIELD(CtrlCostume);
	AW_CLIENT_FIELD(CtrlHotKey);
	AW_CLIENT_FIELD(CtrlInfoView);
	AW_CLIENT_FIELD(Ctrl_Money);
	AW_CLIENT_FIELD(CtrlStats);
	AW_CLIENT_FIELD(CtrlPassive);
	AW_CLIENT_FIELD(CtrlBattleGrow);
	AW_CLIENT_FIELD(CtrlDungeon);
	AW_CLIENT_FIELD(CtrlMonsterPicture);
	AW_CLIENT_FIELD(CtrlCollection);
#undef AW_CLIENT_FIELD
}

void FClientDataControllers::AddShopRows()
{
	// ---- CreateUIController_Pre: the shop, before any login ----
	Make(S::CreateUIController_Pre, 1, TEXT("CtrlBuyGame"), [](M& Manager) {
		UCtrl_Product* Controller = NewObject<UCtrl_Product>(&Manager);
		// The controller is stored before the tables are looked up, so the shop exists, with no
		// products, even when there is no table manager.
		Manager.CtrlBuyGame = Controller;
		const UTableManager* Products = Tables();
		if (!Products)
		{
			return;
		}
		// Serves both loops below: an event product row converts to a pointer to FProductInfoRow,
		// so normal and event products become the same kind of record. Capturing by reference is
		// fine here, as the lambda does not outlive this function.
		auto Add = [&](const FProductInfoRow* Row) {
			UData_Product* Product = NewObject<UData_Product>(&Manager);
			Product->SetTableData(Row);
			Controller->AddProduct(Product);
		};
		for (const auto& Pair : Products->ProductInfo_All())
		{
			Add(&Pair.Value);
		}
		// Event offers are added after the normal products. This list holds pointers, so a null
		// entry is skipped, whereas the map above holds the rows themselves.
		for (const FEventProductInfoRow* Row : Products->EventProductInfo_OfferProduct_GetList())
		{
			if (Row)
			{
				Add(Row);
			}
		}
	});
}

// Registers the functions that create the controllers, with the manager as their outer. The calls
// do not run anything yet, and their order here does not decide the run order: numbers 13 and 14
// stand before 11 and 12, and 28 after 35. The order comes from whoever passes rows to
// RunSetupRow.
void FClientDataControllers::AddCreateRows()
{
	// ---- CreateUIController, in the table's order ----
	Make(S::CreateUIController, 1, TEXT("CtrlHotKey"), [](M& Manager) {
		UCtrl_HotKey* Controller = NewObject<UCtrl_HotKey>(&Manager);
		// The consumable controller is made later in this step: the hot keys keep what is there now.
		Controller->Init(Manager.CtrlExpendable.Get());
		Manager.CtrlHotKey = Controller;
	});
	Make(S::CreateUIController, 2, TEXT("CtrlSkillHotKey"), [](M& Manager) {
		UCtrl_SkillHotKey* Controller = NewObject<UCtrl_SkillHotKey>(&Manager);
		Controller->Init();
		Manager.CtrlSkillHotKey = Controller;
	});
	Make(S::CreateUIController, 3, TEXT("CtrlInfoView"), [](M& Manager) {
		UCtrl_InfoView* Controller = NewObject<UCtrl_InfoView>(&Manager);
		Controller->Init();
		Manager.CtrlInfoView = Controller;
	});
	Make(S::CreateUIController, 4, TEXT("CtrlStats"), [](M& Manager) { Manager.CtrlStats = NewObject<UCtrl_Stats>(&Manager); });
	// This controller is initialised as soon as it is made. The other summon controllers get their
	// Init in the InitUIData rows numbered 27.
	Make(S::CreateUIController, 5, TEXT("CtrlSummonPrize"), [](M& Manager) {
		Manager.CtrlSummonPrize = NewObject<UCtrl_SummonPrize>(&Manager);
		Manager.CtrlSummonPrize->Init();
	});
	Make(S::CreateUIController, 6, TEXT("CtrlSummonWeapon"), [](M& Manager) { Manager.CtrlSummonWeapon = NewObject<UCtrl_SummonWeapon>(&Manager); });
	// The field says armor while the class says Class. The same pairing returns in CtrlClass,
	// which is filled from the armor table through AddArmor.
	Make(S::CreateUIController, 7, TEXT("CtrlSummonArmor"), [](M& Manager) { Manager.CtrlSummonArmor = NewObject<UCtrl_SummonClass>(&Manager); });
	Make(S::CreateUIController, 8, TEXT("CtrlSummonAccessory"), [](M& Manager) { Manager.CtrlSummonAccessory = NewObject<UCtrl_SummonAccessory>(&Manager); });
	Make(S::CreateUIController, 9, TEXT("CtrlSummonGlove"), [](M& Manager) { Manager.CtrlSummonGlove = NewObject<UCtrl_SummonGlove>(&Manager); });
	Make(S::CreateUIController, 10, TEXT("CtrlSummonBelt"), [](M& Manager) { Manager.CtrlSummonBelt = NewObject<UCtrl_SummonBelt>(&Manager); });
	Make(S::CreateUIController, 13, TEXT("CtrlPet"), [](M& Manager) { Manager.CtrlPet = NewObject<UCtrl_Pet>(&Manager); });
	// Creates an empty controller; its records come from InitUIData row 16. Moving this row ahead
	// of the hot key row would change what UCtrl_HotKey::Init receives.
	Make(S::CreateUIController, 14, TEXT("CtrlExpendable"), [](M& Manager) {
		Manager.CtrlExpendable = NewObject<UCtrl_Expendable>(&Manager);
	});
	Make(S::CreateUIController, 11, TEXT("CtrlSummonSoul"), [](M& Manager) { Manager.CtrlSummonSoul = NewObject<UCtrl_SummonSoul>(&Manager); });
	Make(S::CreateUIController, 12, TEXT("CtrlSummonArtifact"), [](M& Manager) { Manager.CtrlSummonArtifact = NewObject<UCtrl_SummonArtifact>(&Manager); });
	Make(S::CreateUIController, 15, TEXT("CtrlPassive"), [](M& Manager) { Manager.CtrlPassive = NewObject<UCtrl_Passive>(&Manager); });
	Make(S::CreateUIController, 16, TEXT("CtrlAdvancement"), [](M& Manager) { Manager.CtrlAdvancement = NewObject<UCtrl_Advancement>(&Manager); });
	Make(S::CreateUIController, 17, TEXT("CtrlBSkill"), [](M& Manager) { Manager.CtrlBSkill = NewObject<UCtrl_BSkill>(&Manager); });
	Make(S::CreateUIController, 18, TEXT("CtrlPortal"), [](M& Manager) { Manager.CtrlPortal = NewObject<UCtrl_Portal>(&Manager); });
	// The field CtrlBattleGrow holds a raid portal controller, and InitUIData row 25 fills it from
	// the battle raid table.
	Make(S::CreateUIController, 19, TEXT("CtrlBattleGrow"), [](M& Manager) { Manager.CtrlBattleGrow = NewObject<UCtrl_RaidPortal>(&Manager); });
	Make(S::CreateUIController, 20, TEXT("CtrlDungeon"), [](M& Manager) { Manager.CtrlDungeon = NewObject<UCtrl_Dungeon>(&Manager); });
	// The assignment yields the field itself, so the controller is already stored in the manager
	// when InitSetData runs on it. The four equipment rows below work the same way, and their item
	// records follow in InitUIData rows 8 to 11.
	Make(S::CreateUIController, 21, TEXT("CtrlWeapon"), [](M& Manager) { (Manager.CtrlWeapon = NewObject<UCtrl_Weapon>(&Manager))->InitSetData(); });
	Make(S::CreateUIController, 22, TEXT("CtrlClass"), [](M& Manager) { (Manager.CtrlClass = NewObject<UCtrl_Class>(&Manager))->InitSetData(); });
	Make(S::CreateUIController, 23, TEXT("CtrlAccessory"), [](M& Manager) { (Manager.CtrlAccessory = NewObject<UCtrl_Accessory>(&Manager))->InitSetData(); });
	Make(S::CreateUIController, 24, TEXT("CtrlGlove"), [](M& Manager) { (Manager.CtrlGlove = NewObject<UCtrl_Glove>(&Manager))->InitSetData(); });
	Make(S::CreateUIController, 25, TEXT("CtrlBelt"), [](M& Manager) { (Manager.CtrlBelt = NewObject<UCtrl_Belt>(&Manager))->InitSetData(); });
	Make(S::CreateUIController, 26, TEXT("CtrlMaking"), [](M& Manager) { Manager.CtrlMaking = NewObject<UCtrl_Making>(&Manager); });
	Make(S::CreateUIController, 27, TEXT("CtrlArtifact"), [](M& Manager) { Manager.CtrlArtifact = NewObject<UCtrl_Artifact>(&Manager); });
	Make(S::CreateUIController, 29, TEXT("CtrlMissionPass"), [](M& Manager) { Manager.CtrlMissionPass = NewObject<UCtrl_MissionPass>(&Manager); });
	Make(S::CreateUIController, 30, TEXT("CtrlAssignment"), [](M& Manager) { Manager.CtrlAssignment = NewObject<UCtrl_Assignment>(&Manager); });
	Make(S::CreateUIController, 31, TEXT("CtrlMail"), [](M& Manager) { Manager.CtrlMail = NewObject<UCtrl_Mail>(&Manager); });
	Make(S::CreateUIController, 32, TEXT("CtrlRanking"), [](M& Manager) { Manager.CtrlRanking = NewObject<UCtrl_Ranking>(&Manager); });
	// Made through the class's own Create function with the manager passed in, not by a direct
	// NewObject as in the neighbouring rows. Its Init follows in InitUIData row 26.
	Make(S::CreateUIController, 33, TEXT("CtrlActionReward"), [](M& Manager) { Manager.CtrlActionReward = UCtrl_ActionReward::Create(&Manager); });
	Make(S::CreateUIController, 34, TEXT("Ctrl_Money"), [](M& Manager) { Manager.Ctrl_Money = NewObject<UCtrl_Money>(&Manager); });
	Make(S::CreateUIController, 35, TEXT("CtrlGuideQuest"), [](M& Manager) { Manager.CtrlGuideQuest = NewObject<UCtrl_GuideQuest>(&Manager); });
	Make(S::CreateUIController, 28, TEXT("CtrlMonsterPicture"), [](M& Manager) { Manager.CtrlMonsterPicture = NewObject<UCtrl_MonsterPicture>(&Manager); });
	Make(S::CreateUIController, 36, TEXT("CtrlCollection"), [](M& Manager) { Manager.CtrlCollection = NewObject<UCtrl_Collection>(&Manager); });
	Make(S::CreateUIController, 37, TEXT("Ctrl_ItemDropLog"), [](M& Manager) { Manager.Ctrl_ItemDropLog = NewObject<UCtrl_ItemDropLog>(&Manager); });
}

// Registers the rows that fill the monster and collection controllers. They read the controllers
// from the manager's fields, so if the creating step has not run they return without adding
// anything.
void FClientDataControllers::AddPictureBookRows()
{
	// ---- InitUIData, in the table's order ----
	// The picture book: one monster record per DT_MonsterInfo row, one booty record per Booties
	// row, then the equipment, class and soul sets, each in its table's order.
	Fill(S::InitUIData, 3, TEXT("CtrlMonsterPicture"), [](M& Manager) {
		UCtrl_MonsterPicture* Controller = Manager.CtrlMonsterPicture.Get();
		const UTableManager* T = Tables();
		const UDataTable* Monsters = T ? T->MonsterInfo_GetAll() : nullptr;
		if (!Controller || !Monsters)
		{
			return;
		}
		TArray<FMonsterInfoDTRow*> Rows;
		Monsters->GetAllRows(TEXT("InitUIData"), Rows);
		for (const FMonsterInfoDTRow* Row : Rows)
		{
			// A null row ends the whole loop, so rows after it are left out even when they are
			// valid. Changing this to skip the row would change which monsters are listed.
			if (!Row)
			{
				break;
			}
			UData_Monster* Record = NewObject<UData_Monster>(&Manager)->SetData(Row);
			// The same record object goes into the manager's MonsterPicture and into the
			// controller, so a change made through one is seen through the other.
			Manager.MonsterPicture.Add(Record);
			Controller->AddMonster(Record);
		}
	});
	Fill(S::InitUIData, 4, TEXT("CtrlCollection"), [](M& Manager) {
		UCtrl_Collection* Controller = Manager.CtrlCollection.Get();
		if (const UTableManager* T = Tables(); Controller && T)
		{
			for (const auto& Pair : T->BootyInfo_All())
			{
				Controller->AddCollection_Booty(NewObject<UData_Collection_Booty>(&Manager)->SetData(&Pair.Value));
			}
		}
	});
	// Shares its field with the booty row above; the number, 5 against 4, keeps the two keys
	// apart. The two rows fill different parts of the same controller and do not depend on each
	// other.
	Fill(S::InitUIData, 5, TEXT("CtrlCollection"), [](M& Manager) {
		UCtrl_Collection* Controller = Manager.CtrlCollection.Get();
		const UTableManager* T = Tables();
		if (!Controller || !T)
		{
			return;
		}
		// The categories are written out in a fixed order, so all equipment sets are added first,
		// then the class sets, then the soul sets. A new category would have to be added to this
		// list to be loaded.
		for (const ECollection_EquipMainCategory Category :
			 {ECollection_EquipMainCategory::EquipSet, ECollection_EquipMainCategory::ClassSet, ECollection_EquipMainCategory::SoulSet})
		{
			for (const FCollection_EquipInfoRow* Row : T->Collection_EquipInfo_GetList_ByMainCategory(Category))
			{
				Controller->AddCollection_Equip(Category, NewObject<UData_Collection_Equip>(&Manager)->SetData(Row));
			}
		}
	});
}

// Registers the rows that fill the stats, equipment, skill, advancement and consumable
// controllers. The five equipment families share one generic lambda, which differs per family in
// the controller, the table and the member function that takes a record.
void FClientDataControllers::AddGrowthRows()
{
	// One record per row of a family's table, in the table's order, with the manager as outer.
	auto FillFamily = [](M& Manager, auto* Controller, const auto& Rows, auto Add) {
		using FRecord = std::remove_pointer_t<decltype(Controller->GetRecords()[0].Get())>;
		// The record type is worked out from the controller's GetRecords inside decltype, which
		// evaluates nothing, so a null controller is not touched before this test. A controller
		// used here therefore needs a GetRecords whose elements point to its record class.
		if (!Controller)
		{
			return;
		}
		for (const auto& Pair : Rows)
		{
			(Controller->*Add)(NewObject<FRecord>(&Manager)->SetData(&Pair.Value));
		}
	};
	Fill(S::InitUIData, 6, TEXT("CtrlStats"), [](M& Manager) {
		UCtrl_Stats* Controller = Manager.CtrlStats.Get();
		const UTableManager* T = Tables();
		if (!Controller || !T)
		{
			return;
		}
		for (const auto& Pair : T->EnhanceLevel_All())
		{
			// Rows whose Enable is 0 get no record, so the controller can hold fewer entries than
			// the table has rows.
			if (Pair.Value.Enable != 0)
			{
				Controller->AddStats(NewObject<UData_Stats>(&Manager)->SetData(&Pair.Value));
			}
		}
	});
	// FillFamily is captured by copy because the stored function runs long after AddGrowthRows has
	// returned; a reference to the local lambda would dangle by then. The controller is passed on
	// without a test, since FillFamily returns on null.
	Fill(S::InitUIData, 7, TEXT("CtrlWeapon"), [FillFamily](M& Manager) {
		if (const UTableManager* T = Tables())
		{
			FillFamily(Manager, Manager.CtrlWeapon.Get(), T->WeaponInfo_All(), &UCtrl_Weapon::AddWeapon);
		}
	});
	Fill(S::InitUIData, 8, TEXT("CtrlAccessory"), [FillFamily](M& Manager) {
		if (const UTableManager* T = Tables())
		{
			FillFamily(Manager, Manager.CtrlAccessory.Get(), T->AccessoriesInfo_All(), &UCtrl_Accessory::AddAccessory);
		}
	});
	// The class family takes its rows from the armor table, so a change to ArmorsInfo shows up in
	// CtrlClass.
	Fill(S::InitUIData, 9, TEXT("CtrlClass"), [FillFamily](M& Manager) {
		if (const UTableManager* T = Tables())
		{
			FillFamily(Manager, Manager.CtrlClass.Get(), T->ArmorsInfo_All(), &UCtrl_Class::AddArmor);
		}
	});
	Fill(S::InitUIData, 10, TEXT("CtrlGlove"), [FillFamily](M& Manager) {
		if (const UTableManager* T = Tables())
		{
			FillFamily(Manager, Manager.CtrlGlove.Get(), T->GloveInfo_All(), &UCtrl_Glove::AddGlove);
		}
	});
	Fill(S::InitUIData, 11, TEXT("CtrlBelt"), [FillFamily](M& Manager) {
		if (const UTableManager* T = Tables())
		{
			FillFamily(Manager, Manager.CtrlBelt.Get(), T->BeltInfo_All(), &UCtrl_Belt::AddBelt);
		}
	});
	Fill(S::InitUIData, 13, TEXT("CtrlBSkill"), [](M& Manager) {
		UCtrl_BSkill* Controller = Manager.CtrlBSkill.Get();
		const UTableManager* Skills = Tables();
		if (!Controller || !Skills)
		{
			return;
		}
		// A skill needs an awaken group to get a record. The FindBSkill test leaves out a SkillID
		// the controller already holds, so a skill listed twice is not added again.
		for (const FPlayerSkillRow* Row : Skills->PlayerSkillTable_GetBattleSkillList())
		{
			const FSkillAwakenGroup* Group = Row ? Skills->SkillTable_FindAwakenGroup(Row->SkillID) : nullptr;
			if (Group && !Controller->FindBSkill(Row->SkillID))
			{
				Controller->AddBSkill(NewObject<UData_BSkill>(&Manager)->SetData(Group));
			}
		}
		// Called once after the loop, when the skill records have been added. It also runs when
		// the list was empty, but not when the controller or the tables are missing.
		Controller->Load_AddAbility();
	});
	Fill(S::InitUIData, 14, TEXT("CtrlPassive"), [](M& Manager) {
		UCtrl_Passive* Controller = Manager.CtrlPassive.Get();
		const UTableManager* Skills = Tables();
		if (!Controller || !Skills)
		{
			return;
		}
		for (const FPlayerSkillRow* Row : Skills->PlayerSkillTable_GetPassiveSkillList())
		{
			const FSkillAwakenGroup* Group = Row ? Skills->SkillTable_FindAwakenGroup(Row->SkillID) : nullptr;
			// The entry with key 1 in the group is handed to the record along with the whole
			// group. A group without that key yields no record, so such a skill is missing from
			// the passive list. Unlike the battle skills, there is no test for a SkillID that is
			// already held.
			const FSkillRow* First = Group ? Group->TableMap.Find(1) : nullptr;
			if (First)
			{
				UData_Passive* Data = NewObject<UData_Passive>(&Manager);
				Data->SetData(First, Group);
				Controller->AddDataPassive(Data);
			}
		}
	});
	Fill(S::InitUIData, 15, TEXT("CtrlAdvancement"), [](M& Manager) {
		UCtrl_Advancement* Controller = Manager.CtrlAdvancement.Get();
		const UTableManager* Steps = Tables();
		if (!Controller || !Steps)
		{
			return;
		}
		for (const auto& Pair : Steps->AdvancementsInfo_All())
		{
			UData_Advancement* Data = NewObject<UData_Advancement>(&Manager);
			Data->SetData(&Pair.Value);
			Controller->AddDataAdvancement(Data);
		}
		// As with the battle skills, the added-ability lines are loaded once the advancement
		// records are in place.
		Controller->Load_AddAbility();
	});
	Fill(S::InitUIData, 16, TEXT("CtrlExpendable"), [](M& Manager) {
		UCtrl_Expendable* Controller = Manager.CtrlExpendable.Get();
		const UTableManager* Items = Tables();
		if (!Controller || !Items)
		{
			return;
		}
		for (const FItemRow* Row : Items->ItemTable_GetListByCategory(EItemCategory::EXPENDABLE))
		{
			if (Row)
			{
				Controller->AddExpendable(NewObject<UData_Expendable>(&Manager)->SetData(Row));
			}
		}
	});
}

// Four of these rows, for treasure, soul, costume and rune, create their controller here instead
// of in CreateUIController. Their fields are not set by the creating step, and running such a row
// again replaces the controller with a new one. The other rows fill or initialise a controller
// that must already be there.
void FClientDataControllers::AddAideAndBagRows()
{
	Fill(S::InitUIData, 12, TEXT("Ctrl_Treasure"), [](M& Manager) {
		UCtrl_Treasure* Treasures = NewObject<UCtrl_Treasure>(&Manager);
		Manager.Ctrl_Treasure = Treasures;
		if (const UTableManager* T = Tables())
		{
			for (const auto& Pair : T->TreasureInfo_All())
			{
				// The controller is given the table row itself, where the other rows in this
				// function build a record first and add that.
				Treasures->AddTreasure(&Pair.Value);
			}
		}
	});
	Fill(S::InitUIData, 17, TEXT("CtrlSoul"), [](M& Manager) {
		UCtrl_Soul* Souls = NewObject<UCtrl_Soul>(&Manager);
		Manager.CtrlSoul = Souls;
		const UTableManager* T = Tables();
		// By now the controller is stored, so an absent or empty table leaves a soul controller
		// without records, not a null field.
		if (!T || T->SoulInfo_All().IsEmpty())
		{
			return;
		}
		// The row IDs are computed, not taken from the table's order: kind 3 of grade 5 is 2000 +
		// 300 + 5 = 2305. Grade is the outer loop, so records are added as 2101, 2201, 2301, 2401,
		// 2102 and so on up to 2407. IDs missing from the table are skipped, and a row outside
		// these 28 IDs is not loaded, so a new grade or kind needs wider loops.
		for (int32 Grade = 1; Grade <= 7; ++Grade)
		{
			for (int32 Kind = 1; Kind <= 4; ++Kind)
			{
				if (const FSoulInfoRow* Row = T->SoulInfo_All().Find(2000 + Kind * 100 + Grade))
				{
					Souls->AddSoul(NewObject<UData_Soul>(&Manager)->SetData(Row));
				}
			}
		}
	});
	// One record per costume row in table order (up to the first empty row), then the worn marks.
	Fill(S::InitUIData, 18, TEXT("CtrlCostume"), [](M& Manager) {
		UCtrl_Costume* Costumes = NewObject<UCtrl_Costume>(&Manager);
		Manager.CtrlCostume = Costumes;
		const UTableManager* T = Tables();
		// Find returns a pointer to the map's value, which is itself a table pointer. That is why
		// two tests follow: one for a struct that has no entry, one for an entry that is null.
		UDataTable* const* Table = T ? T->GetDataTablesByRowStruct().Find(StaticStruct<FCostumeInfoDTRow>()) : nullptr;
		if (Table && *Table)
		{
			const FGameData* Record = UClientDataManager::GetGameData();
			const UQVPlayerDataManager* Data = UQVPlayerDataManager::Get();
			TArray<FCostumeInfoDTRow*> Rows;
			(*Table)->GetAllRows(TEXT("CostumeInfoDTRow"), Rows);
			for (const FCostumeInfoDTRow* Row : Rows)
			{
				if (!Row)
				{
					break;
				}
				// Without game data no costume counts as held. The result is passed to the record
				// as 1 or 0.
				const bool bHeld = Record && Record->CostumeInfos_.Contains(Row->CostumeID);
				// The kind is cut to its low 8 bits before it becomes the enum, so 258 would be
				// read as 2. Without player data Worn is 0, and no costume with another ID is
				// marked as worn.
				const int32 Worn = Data ? Data->Costume_GetID(ECostumeKind(uint8(Row->CostumeKind & 0xFF))) : 0;
				Costumes->AddCostume(NewObject<UData_Costume>(&Manager)->SetData(Row, bHeld ? 1 : 0, Row->CostumeID == Worn));
			}
		}
		// Init runs after the records are added, and also when no costume table was found.
		Costumes->Init();
	});
	Fill(S::InitUIData, 19, TEXT("CtrlSkillHotKey"), [](M& Manager) {
		if (UCtrl_SkillHotKey* Controller = Manager.CtrlSkillHotKey.Get())
		{
			const FGameData* Record = UClientDataManager::GetGameData();
			// Without game data the skill hot keys are still loaded, with slot 0 selected. The hot
			// key row below differs: it skips loading altogether in that case.
			Controller->LoadHotkeyData(Record ? Record->EquipInfo_.Select_ActiveSkillSlot : 0);
		}
	});
	Fill(S::InitUIData, 20, TEXT("CtrlHotKey"), [](M& Manager) {
		if (UCtrl_HotKey* Controller = Manager.CtrlHotKey.Get(); Controller && UClientDataManager::GetGameData())
		{
			Controller->LoadHotkeyData();
		}
	});
	Fill(S::InitUIData, 21, TEXT("CtrlPet"), [](M& Manager) {
		if (UCtrl_Pet* Pets = Manager.CtrlPet.Get())
		{
			Pets->Init();
		}
	});
	Fill(S::InitUIData, 22, TEXT("CtrlRune"), [](M& Manager) {
		UCtrl_Rune* Runes = NewObject<UCtrl_Rune>(&Manager);
		Manager.CtrlRune = Runes;
		if (const UTableManager* T = Tables())
		{
			for (const auto& Pair : T->RuneInfo_All())
			{
				Runes->AddRune(NewObject<UData_Rune>(&Manager)->SetData(&Pair.Value));
			}
		}
	});
	Fill(S::InitUIData, 23, TEXT("CtrlMaking"), [](M& Manager) {
		const UTableManager* T = Tables();
		// The controller is set in the condition and tested together with the tables, so a missing
		// creating step or missing tables leave the recipes empty.
		if (UCtrl_Making* Recipes = Manager.CtrlMaking.Get(); Recipes && T)
		{
			for (const auto& Pair : T->MakingInfo_All())
			{
				Recipes->AddData(NewObject<UData_Making>(&Manager)->SetData(&Pair.Value));
			}
		}
	});
	Fill(S::InitUIData, 24, TEXT("CtrlArtifact"), [](M& Manager) {
		const UTableManager* T = Tables();
		if (UCtrl_Artifact* Artifacts = Manager.CtrlArtifact.Get(); Artifacts && T)
		{
			for (const auto& Pair : T->ArtifactInfo_All())
			{
				// As with the stats, artifacts whose Enable is 0 are left out.
				if (Pair.Value.Enable != 0)
				{
					Artifacts->AddData(NewObject<UData_Artifact>(&Manager)->SetData(&Pair.Value));
				}
			}
		}
	});
	Fill(S::InitUIData, 25, TEXT("CtrlBattleGrow"), [](M& Manager) {
		UCtrl_RaidPortal* Controller = Manager.CtrlBattleGrow.Get();
		const UTableManager* T = Tables();
		if (!Controller || !T)
		{
			return;
		}
		for (const auto& Pair : T->BattleRaid_All())
		{
			UData_RaidPortal* Data = NewObject<UData_RaidPortal>(&Manager);
			Data->SetData(&Pair.Value);
			Controller->AddPortal(Data);
		}
	});
}

// Registers the rows that just call Init on an existing controller. Many share number 26 or 27 and
// are told apart by the field name alone. Where the controller is missing the function does
// nothing, yet RunSetupRow still reports true.
void FClientDataControllers::AddInitRows()
{
	Fill(S::InitUIData, 26, TEXT("CtrlActionReward"), [](M& Manager) {
		if (UCtrl_ActionReward* Controller = Manager.CtrlActionReward.Get())
		{
			Controller->Init();
		}
	});
	// The summons' client-side chance data (only the unused random picks read it).
	Fill(S::InitUIData, 27, TEXT("CtrlSummonWeapon"), [](M& Manager) { if (Manager.CtrlSummonWeapon) Manager.CtrlSummonWeapon->Init(); });
	Fill(S::InitUIData, 27, TEXT("CtrlSummonArmor"), [](M& Manager) { if (Manager.CtrlSummonArmor) Manager.CtrlSummonArmor->Init(); });
	Fill(S::InitUIData, 27, TEXT("CtrlSummonAccessory"), [](M& Manager) { if (Manager.CtrlSummonAccessory) Manager.CtrlSummonAccessory->Init(); });
	Fill(S::InitUIData, 27, TEXT("CtrlSummonGlove"), [](M& Manager) { if (Manager.CtrlSummonGlove) Manager.CtrlSummonGlove->Init(); });
	Fill(S::InitUIData, 27, TEXT("CtrlSummonBelt"), [](M& Manager) { if (Manager.CtrlSummonBelt) Manager.CtrlSummonBelt->Init(); });
	Fill(S::InitUIData, 27, TEXT("CtrlSummonSoul"), [](M& Manager) { if (Manager.CtrlSummonSoul) Manager.CtrlSummonSoul->Init(); });
	Fill(S::InitUIData, 27, TEXT("CtrlSummonArtifact"), [](M& Manager) { if (Manager.CtrlSummonArtifact) Manager.CtrlSummonArtifact->Init(); });
	// MissionPass_NewDay calls this same Init again later, so it has to stay fit for repeated
	// calls on one controller.
	Fill(S::InitUIData, 26, TEXT("CtrlMissionPass"), [](M& Manager) {
		if (UCtrl_MissionPass* Controller = Manager.CtrlMissionPass.Get())
		{
			Controller->Init();
		}
	});
	Fill(S::InitUIData, 26, TEXT("CtrlAssignment"), [](M& Manager) {
		if (UCtrl_Assignment* Controller = Manager.CtrlAssignment.Get())
		{
			Controller->Init();
		}
	});
	Fill(S::InitUIData, 26, TEXT("CtrlMail"), [](M& Manager) {
		if (UCtrl_Mail* Controller = Manager.CtrlMail.Get())
		{
			Controller->Init();
		}
	});
	Fill(S::InitUIData, 26, TEXT("CtrlRanking"), [](M& Manager) {
		if (UCtrl_Ranking* Controller = Manager.CtrlRanking.Get())
		{
			Controller->Init();
		}
	});
	Fill(S::InitUIData, 26, TEXT("CtrlGuideQuest"), [](M& Manager) {
		if (UCtrl_GuideQuest* Controller = Manager.CtrlGuideQuest.Get())
		{
			Controller->Init();
		}
	});
	Fill(S::InitUIData, 26, TEXT("Ctrl_Money"), [](M& Manager) {
		if (UCtrl_Money* Controller = Manager.Ctrl_Money.Get())
		{
			Controller->Init();
		}
	});
	Fill(S::InitUIData, 28, TEXT("Ctrl_ItemDropLog"), [](M& Manager) {
		if (UCtrl_ItemDropLog* Controller = Manager.Ctrl_ItemDropLog.Get())
		{
			Controller->Init();
		}
	});
}

// Compares in one direction: a registered key without a table row is an error, while a table row
// without a function is allowed and shows up as false from IsSetupRowBuilt. Each key is compared
// with the whole table, which costs little as it happens once, at construction.
void FClientDataControllers::CheckRowsInTable() const
{
	// Every key must name a row of the table: a mistyped key would never run.
	for (const auto& Pair : Rows_)
	{
		bool bFound = false;
		for (const FClientDataSetupRow& Row : GetClientDataSetupTable())
		{
			bFound = bFound || RowKey(Row.Step, Row.Number, Row.Field) == Pair.Key;
		}
		// This fires during the first call of Get, where checks are compiled in, so a wrong step,
		// number or field name shows up at start-up and not as a controller that stays empty.
		checkf(bFound, "a client data set-up row that is not in the table");
	}
}

// Tells whether a function is registered for the row without running it. It says nothing about
// whether the row has already run.
bool FClientDataControllers::IsSetupRowBuilt(const FClientDataSetupRow& Row) const
{
	return Rows_.Contains(RowKey(Row.Step, Row.Number, Row.Field));
}

// False means that no function is registered for this row. True means that the function was
// called, not that it added anything, as the functions return quietly when a controller or table
// is missing. Nothing records that a row has run, so calling twice runs it twice.
bool FClientDataControllers::RunSetupRow(UClientDataManager& Manager, const FClientDataSetupRow& Row)
{
	const FRun* Run = Rows_.Find(RowKey(Row.Step, Row.Number, Row.Field));
	if (!Run)
	{
		return false;
	}
	(*Run)(Manager);
	return true;
}

// Null has two meanings here: the name is not registered, or the field is known but its controller
// has not been created yet.
UObject* FClientDataControllers::GetSetupField(const UClientDataManager& Manager, const TCHAR* Field) const
{
	const FGet* Get = Fields_.Find(FString(Field));
	return Get ? (*Get)(Manager) : nullptr;
}

// The condition controller has no set-up row, so this call creates it. It must come before
// SetConditionInfoTable, which drops the table silently while the field is null. A second call
// puts a new controller in the field, and the table has to be given again.
void FClientDataControllers::CreateConditionData(UClientDataManager& Manager)
{
	Manager.CtrlConditionData = NewObject<UCtrl_ConditionData>(&Manager);
}

void FClientDataControllers::SetConditionInfoTable(UClientDataManager& Manager, UDataTable* Table)
{
	if (UCtrl_ConditionData* Conditions = Manager.CtrlConditionData.Get())
	{
		Conditions->SetConditionInfoTable(Table);
	}
}

// The record is created on first use and refilled afterwards, so one object serves all players
// looked up in turn, and the previous player's data does not stay available.
void FClientDataControllers::SetOtherPlayerInfo_Data(UClientDataManager& Manager, const FOtherPlayerInfo& Info)
{
	if (!Manager.Cache_OtherPlayerInfo)
	{
		Manager.Cache_OtherPlayerInfo = NewObject<UData_OtherPlayerInfo>(&Manager);
	}
	Manager.Cache_OtherPlayerInfo->Init(Info);
}

// The pointer leads into the cached record, so it is meant for short use: the next
// SetOtherPlayerInfo_Data refills that record. Null means that no player has been looked up yet.
const FOtherPlayerInfo* FClientDataControllers::GetOtherPlayerInfo_Data(const UClientDataManager& Manager) const
{
	const UData_OtherPlayerInfo* Record = Manager.Cache_OtherPlayerInfo.Get();
	return Record ? &Record->GetOtherPlayerInfo() : nullptr;
}

// Without a collection controller the answer is 0, which leaves a sum of stats unchanged, so
// callers need no test of their own.
float FClientDataControllers::Collection_Equip_GetStat(UClientDataManager& Manager, ECollection_EquipMainCategory Category, ECollectionEquip_Stat Stat)
{
	UCtrl_Collection* Collection = Manager.CtrlCollection.Get();
	return Collection ? Collection->SumActivatedStat(Category, Stat) : 0.0f;
}

// Cast gives null for a null widget as well as for another class, so both answer false.
bool FClientDataControllers::IsMainUI(const UUserWidget* Widget) const
{
	return Cast<UMainUI>(Widget) != nullptr;
}

// The cast is to the base screen class, not to UMainUI, so any UBaseUIWidget passed in is
// refreshed. A null or other widget is ignored.
void FClientDataControllers::MainUI_UpdateData(UUserWidget* MainUI)
{
	if (UBaseUIWidget* Screen = Cast<UBaseUIWidget>(MainUI))
	{
		Screen->UpdateData();
	}
}

bool FClientDataControllers::Advancement_HasChallenge(const UClientDataManager& Manager) const
{
	UCtrl_Advancement* Controller = Manager.CtrlAdvancement.Get();
	return Controller && Controller->FindFirstChallenge();
}

// The return value tells whether the question could be answered, and bOutHeld carries the answer.
// When the controller is missing, bOutHeld keeps the caller's value, so it must not be read after
// a false return.
bool FClientDataControllers::Expendable_HasHeld(const UClientDataManager& Manager, bool& bOutHeld) const
{
	const UCtrl_Expendable* Controller = Manager.CtrlExpendable.Get();
	if (!Controller)
	{
		return false;
	}
	bOutHeld = Controller->HasHeldExpendable();
	return true;
}

void FClientDataControllers::BalanceTest_SetEnable(UObject* Panel, bool bEnable)
{
	if (UUserWidget* Widget = Cast<UUserWidget>(Panel))
	{
		// Collapsed takes the panel out of the layout as well as out of sight, where Hidden would
		// keep its space.
		Widget->SetVisibility(bEnable ? ESlateVisibility::Visible : ESlateVisibility::Collapsed);
	}
}

bool FClientDataControllers::GetProductPriceText(const UClientDataManager& Manager, int32 ProductID, FText& OutText) const
{
	const UCtrl_Product* Shop = Manager.CtrlBuyGame.Get();
	// A missing shop also gives a null product, so the single test below covers both cases.
	// OutText is left as it was when the result is false.
	const UData_Product* Product = Shop ? Shop->FindDataProduct(ProductID) : nullptr;
	if (!Product)
	{
		return false;
	}
	OutText = Product->GetPriceCost_Text();
	return true;
}

// Init runs on the existing controller before the screen is refreshed; in the reverse order the
// open screen would still show the old day's tracks.
void FClientDataControllers::MissionPass_NewDay(UClientDataManager& Manager)
{
	if (UCtrl_MissionPass* Controller = Manager.CtrlMissionPass.Get())
	{
		Controller->Init();
	}
	// The open mission pass screen fits its shown page to the rebuilt tracks.
	UUIManager* UI = UUIManager::_Instance.Get();
	// With no UI manager or no such popup there is nothing to refresh, and the rebuilt controller
	// is all that changes. The name has to match the one the popup is registered under.
	if (UBaseUIWidget* Screen = UI ? UI->GetPopupWidgetByName(FName(TEXT("WL_MissionPass"))) : nullptr)
	{
		Screen->UpdateData();
	}
}

// Returned as a plain UObject, so the caller need not know the record class. The caller also picks
// the outer, and the record is not stored in the manager here.
UObject* FClientDataControllers::MakeLimitedTimeProduct(UObject* Outer, int32 OfferID)
{
	UData_LimitedTimeProduct* Record = NewObject<UData_LimitedTimeProduct>(Outer);
	Record->SetData(OfferID);
	return Record;
}

// Takes a plain UObject for the same reason. A null or an object of another class fails the cast
// and nothing happens.
void FClientDataControllers::UpdateLimitedTimeProductList(UObject* List)
{
	if (UWS_LimitedTimeProductList* Widget = Cast<UWS_LimitedTimeProductList>(List))
	{
		Widget->UpdateData();
	}
}
