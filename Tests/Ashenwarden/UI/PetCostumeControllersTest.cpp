// The pet and costume controllers over the sample content: the pet records in the order of the
// player's pets (a pet without a row skipped, the rest kept), their texts with and without a row,
// the stat lines, equipping and unequipping, when Init rebuilds; the costume records filed by kind,
// the worn marks, and the look-ups by id.
#include "Ashenwarden/PlayerData/PlayerDataTestFixture.h"

#include "Ashenwarden/Game/QVLiveRecordServices.h"
#include "Ashenwarden/Server/Offline/OfflineServer.h"
#include "Ashenwarden/Server/Offline/QVServerData.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/Table/BattleDataTableRows_Character.h"
#include "Ashenwarden/UI/Controller/ClientDataControllers.h"
#include "Ashenwarden/UI/Controller/Ctrl_Costume.h"
#include "Ashenwarden/UI/Controller/Ctrl_Pet.h"

namespace
{
	// Base fixture of the pet and costume tests: it adds the sample tables and the UI services,
	// and each test fills the player record by hand. Client, Server and PlayerData come from the
	// parent fixture, so its SetUp has to run first.
	class PetCostumeControllersTest : public AwPlayerDataTest::PlayerDataTest
	{
	protected:
		void SetUp() override
		{
			AwPlayerDataTest::PlayerDataTest::SetUp();
			// This root is shared by the whole process, so TearDown has to put it back or the next
			// test would inherit it.
			FPaths::SetProjectContentDir(FString(AwTest::GameContentDir().string()));
			if (!UseSampleTables())
			{
				// The skip returns from SetUp with UI still empty. GoogleTest then leaves out the
				// test body but still calls TearDown, where resetting an empty optional does
				// nothing.
				GTEST_SKIP();
			}
			UI.emplace(FClientDataControllers::Get());
		}
		void TearDown() override
		{
			// Torn down in the reverse of the SetUp order: the services go before the base fixture
			// they were installed on top of.
			UI.reset();
			AwPlayerDataTest::PlayerDataTest::TearDown();
			FPaths::ResetRoots();
		}

		FGameData& Record() { return PlayerData->GetGameData(); }
		// Replaces the whole pet record. The key is the pet's id; in FPetInfo the first number is
		// the level and the second the awaken level, so {402, {12, 2}} shows as "Lv.12" and "+2".
		// The equipped pet's id is left alone.
		void OwnPets(std::initializer_list<TPair<int32, FPetInfo>> Pets)
		{
			Record().PetInfos_.Empty();
			for (const TPair<int32, FPetInfo>& Pet : Pets)
			{
				Record().PetInfos_.Add(Pet.Key, Pet.Value);
			}
		}
		// Keeps the order of the records, so comparing with a literal list checks the order as
		// well as the members. No entry may be null.
		static TArray<int32> IDs(const TArray<UData_Pet*>& Pets)
		{
			TArray<int32> Out;
			for (const UData_Pet* Pet : Pets)
			{
				Out.Add(Pet->GetID());
			}
			return Out;
		}
		static TArray<int32> IDs(const TArray<TObjectPtr<UData_Costume>>& Costumes)
		{
			TArray<int32> Out;
			for (const TObjectPtr<UData_Costume>& Costume : Costumes)
			{
				Out.Add(Costume->GetID());
			}
			return Out;
		}

		std::optional<TScopedQVServices<IQVClientDataUI>> UI;
	};
}

TEST_F(PetCostumeControllersTest, APetWithoutARowIsSkippedAndThePetsAfterItKeepTheirRecords)
{
	OwnPets({{401, FPetInfo{3, 0}}, {999, FPetInfo{1, 0}}, {402, FPetInfo{5, 0}}});
	Client->InitUIData();
	UCtrl_Pet* Pets = Client->CtrlPet.Get();
	ASSERT_NE(Pets, nullptr);
	EXPECT_EQ(Pets->GetOuter(), Client);
	EXPECT_EQ(IDs(Pets->GetHavePets()), (TArray<int32>{401, 402})) << "the record's order, 999 has no row";
	for (UData_Pet* Pet : Pets->GetHavePets())
	{
		EXPECT_EQ(Pet->GetOuter(), Pets);
		EXPECT_NE(Pet->GetRow(), nullptr);
	}
	// Three pets are held but two records exist. An Init that compared those two numbers would
	// rebuild on each call; the unchanged pointer shows that it does not.
	UData_Pet* First = Pets->GetHavePets()[0];
	Pets->Init();
	EXPECT_EQ(Pets->GetHavePets()[0], First) << "the pet without a row does not make every Init rebuild";
}

TEST_F(PetCostumeControllersTest, InitRebuildsOnlyWhenTheNumberOfPetsChanges)
{
	UCtrl_Pet* Pets = NewObject<UCtrl_Pet>(Client);
	OwnPets({});
	Pets->Init();
	EXPECT_TRUE(Pets->GetHavePets().IsEmpty()) << "an empty array, never a null";

	OwnPets({{401, FPetInfo{1, 0}}});
	Pets->Init();
	// A rebuild is told from a kept list by the address of the first record, since a rebuilt one
	// would carry the same id.
	UData_Pet* First = Pets->GetHavePets()[0];
	Pets->Init();
	EXPECT_EQ(Pets->GetHavePets()[0], First) << "the same count keeps the records";

	OwnPets({{401, FPetInfo{1, 0}}, {402, FPetInfo{1, 0}}});
	Pets->Init();
	ASSERT_EQ(IDs(Pets->GetHavePets()), (TArray<int32>{401, 402}));
	EXPECT_NE(Pets->GetHavePets()[0], First) << "a new pet rebuilds every record";
	EXPECT_EQ(First->GetID(), 401) << "a record a screen still holds stays valid";
	EXPECT_EQ(First->GetLevel(), 1);

	// Going from two pets to none changes the count as well, yet the old records stay, so an empty
	// pet record is an exception to the rebuild rule.
	OwnPets({});
	Pets->Init();
	EXPECT_EQ(Pets->GetHavePets().Num(), 2) << "no pets at all leaves the records as they were";
}

TEST_F(PetCostumeControllersTest, ThePetTextsFollowTheRowAndTheLiveLevels)
{
	OwnPets({{401, FPetInfo{7, 0}}, {402, FPetInfo{12, 2}}});
	UCtrl_Pet* Pets = NewObject<UCtrl_Pet>(Client);
	Pets->Init();
	ASSERT_EQ(Pets->GetHavePets().Num(), 2);
	UData_Pet* Cat = Pets->GetHavePets()[0];
	UData_Pet* Owl = Pets->GetHavePets()[1];
	UData_Pet* Bare = NewObject<UData_Pet>(Client);

	// bCosts covers both the level-up and the awaken cost, which are checked just for being above
	// zero; the texts are compared in full.
	struct FCase
	{
		const char* Name;
		UData_Pet* Pet;
		FString Title;
		FString Level;
		bool bCosts;
		bool bSprite;
	};
	const FCase Cases[] = {
		{"awaken level 0", Cat, TEXT("Lucky Cat"), TEXT("Lv.7"), true, true},
		{"awaken level 2", Owl, TEXT("Night Owl +2"), TEXT("Lv.12"), true, true},
		{"no row", Bare, TEXT("Noname"), TEXT("Lv.x"), false, false},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		EXPECT_EQ(Case.Pet->GetFTextName().ToString(), Case.Title);
		EXPECT_EQ(Case.Pet->GetFTextLevel().ToString(), Case.Level);
		EXPECT_EQ(Case.Pet->GetLevelUpCost() > 0, Case.bCosts);
		EXPECT_EQ(Case.Pet->GetAwakenLevelUpCost() > 0, Case.bCosts);
		EXPECT_EQ(Case.Pet->GetPetSprite().IsNull(), !Case.bSprite);
		// These four numbers and IsHave come out the same for both pets and for the record without
		// a row, so they follow neither the row nor the level.
		EXPECT_EQ(Case.Pet->GetCurrentExperience(), 10);
		EXPECT_EQ(Case.Pet->GetMaxExperience(), 100);
		EXPECT_EQ(Case.Pet->GetCurrentSatiety(), 25);
		EXPECT_EQ(Case.Pet->GetMaxSatiety(), 50);
		EXPECT_TRUE(Case.Pet->IsHave());
	}
	EXPECT_EQ(Bare->GetEquip(0, false, true), 0.0f);
	EXPECT_EQ(Bare->GetStat(0), EPetStat::None);
	EXPECT_TRUE(Bare->GetFTextIntroduce().IsEmpty());
	EXPECT_EQ(Owl->GetAwakenLevelUpCost(), UQVPlayerDataManager::Pet_GetAwakenLevelUpCost(402, 2));
	EXPECT_EQ(Cat->GetFTextSpeed().ToString(), TEXT("Very slow"));
	EXPECT_EQ(Cat->GetFTextRange().ToString(), TEXT("Very narrow"));
	EXPECT_TRUE(Cat->CanLevelUp());
	EXPECT_TRUE(Cat->CanAwakenLevelUp());
}

TEST_F(PetCostumeControllersTest, StatLinesAndTheirLabels)
{
	OwnPets({{402, FPetInfo{4, 0}}});
	UCtrl_Pet* Pets = NewObject<UCtrl_Pet>(Client);
	Pets->Init();
	UData_Pet* Owl = Pets->GetHavePets()[0];
	EXPECT_EQ(Owl->GetStat(0), EPetStat::WeaponDrop);
	EXPECT_EQ(Owl->GetStat(1), EPetStat::AttackPower_P);
	EXPECT_EQ(Owl->GetStat(5), EPetStat::None) << "past the two lines";
	EXPECT_EQ(Owl->GetStat(-1), EPetStat::None);
	EXPECT_EQ(Owl->GetPossessStat(1), EPetStat::SoulDrop);
	// No pet is worn here, so the third argument has to be true for a value: it counts the pet as
	// equipped. Level 4 gives 15 * 4 * 0.1 = 6; with the second argument true, level 5 gives 7.5.
	EXPECT_FLOAT_EQ(Owl->GetEquip(0, false, true), 15 * 4 * 0.1f) << "drops in tenths, times the level";
	EXPECT_FLOAT_EQ(Owl->GetEquip(0, true, true), 15 * 5 * 0.1f) << "the next level";
	EXPECT_EQ(Owl->GetEquip(0, false, false), 0.0f) << "not the equipped pet";

	struct FCase
	{
		EPetStat Stat;
		int32 Line;
		FString Label;
	};
	// The attack and magic labels carry the pet's name, the gold and soul labels do not. For the
	// attack stat the line number makes no difference.
	const FCase Cases[] = {
		{EPetStat::None, 0, TEXT("")},
		{EPetStat::Max, 1, TEXT("")},
		{EPetStat::Gold, 0, TEXT("Extra gold")},
		{EPetStat::SoulDrop, 1, TEXT("Soul drops")},
		{EPetStat::AttackPower_P, 0, TEXT("Night Owl Attack")},
		{EPetStat::AttackPower_P, 1, TEXT("Night Owl Attack")},
		{EPetStat::MagicPower_P, 0, TEXT("Night Owl Magic")},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(*EnumToString(Case.Stat));
		EXPECT_EQ(UData_Pet::GetFTextStat(Case.Stat, Case.Line, 402).ToString(), Case.Label);
	}
}

TEST_F(PetCostumeControllersTest, TogglingEquipsOnePetAtATime)
{
	OwnPets({{401, FPetInfo{1, 0}}, {402, FPetInfo{1, 0}}});
	UCtrl_Pet* Pets = NewObject<UCtrl_Pet>(Client);
	Pets->Init();
	EXPECT_EQ(Pets->GetEquipPet(), nullptr);
	// ToggleEquipPet returns the record worn after the call. Null therefore means either that the
	// pet came off or that the id has no record, which is why the equipped id is checked beside it
	// below.
	UData_Pet* Cat = Pets->ToggleEquipPet(401);
	ASSERT_NE(Cat, nullptr);
	EXPECT_TRUE(Cat->IsEquipping());
	EXPECT_EQ(Pets->GetEquipPet(), Cat);

	UData_Pet* Owl = Pets->ToggleEquipPet(402);
	ASSERT_NE(Owl, nullptr);
	EXPECT_FALSE(Cat->IsEquipping()) << "the other pet takes its place";
	EXPECT_EQ(PlayerData->Pet_GetEquipID(1), 402);

	EXPECT_EQ(Pets->ToggleEquipPet(402), nullptr) << "toggling the equipped pet unequips it";
	EXPECT_EQ(PlayerData->Pet_GetEquipID(1), 0);
	EXPECT_EQ(Pets->GetEquipPet(), nullptr);
	EXPECT_EQ(Pets->ToggleEquipPet(777), nullptr) << "no record";
	EXPECT_EQ(PlayerData->Pet_GetEquipID(1), 0);
}

TEST_F(PetCostumeControllersTest, AnEquipChangeRecordedByTheScreenRidesTheNextIdleSync)
{
	UQVHoldingProxy* Proxy = UseHoldingProxy();
	ASSERT_NE(Proxy, nullptr);
	TScopedQVServices<IQVRecordServices> Records{GetLiveRecordServices()};
	OwnPets({{401, FPetInfo{1, 0}}, {402, FPetInfo{1, 0}}});
	UCtrl_Pet* Pets = NewObject<UCtrl_Pet>(Client);
	Pets->Init();
	// As the pet page does: the toggle, then the change recorded for the idle sync.
	UData_Pet* Owl = Pets->ToggleEquipPet(402);
	ASSERT_NE(Owl, nullptr);
	// The toggle changes the player data, this call records the change, and send_IdleSync carries
	// it out, so the three have to come in this order.
	PlayerData->SendEquipPet(Owl->GetID());
	ASSERT_TRUE(Server->send_IdleSync());
	// Fatal, because Last() below needs at least one element.
	ASSERT_FALSE(Proxy->SentJson.IsEmpty());
	EXPECT_TRUE(Proxy->SentJson.Last().Contains(TEXT("\"equip_pet_id\": 402"))) << *Proxy->SentJson.Last();
}

TEST_F(PetCostumeControllersTest, TheOfflineServerWearsTheSentPetOnlyWhenItsOwnRecordHoldsIt)
{
	UQVHoldingProxy* Proxy = UseHoldingProxy();
	ASSERT_NE(Proxy, nullptr);
	TScopedQVServices<IQVRecordServices> Records{GetLiveRecordServices()};
	OwnPets({{401, FPetInfo{1, 0}}, {402, FPetInfo{1, 0}}});
	UCtrl_Pet* Pets = NewObject<UCtrl_Pet>(Client);
	Pets->Init();

	// The offline server of the same player, holding 401 only (402 was never granted there).
	FOfflineServerOptions Options;
	Options.Store = MakeShared<FOfflineMemoryStore>();
	Options.StartTime = FDateTime(2027, 1, 4, 10, 0, 0);
	FOfflineServer Offline(Options);
	// A player has to be registered before the login works: the first login finds no nickname,
	// action 1000 gives one, and the same login then succeeds.
	ASSERT_EQ(Offline.Handle(TEXT("{\"action\": 1010, \"UserKey\": \"player_1\"}")).Code, EOfflineResult::NoNickName);
	ASSERT_EQ(Offline.Handle(TEXT("{\"action\": 1000, \"UserKey\": \"player_1\", \"NickName\": \"Rowan\"}")).Code, 0);
	ASSERT_EQ(Offline.Handle(TEXT("{\"action\": 1010, \"UserKey\": \"player_1\"}")).Code, 0);
	// This record is separate from the client's, which is what lets the two sides disagree about
	// 402.
	Offline.MutableRecord().PetInfos_.Empty();
	Offline.MutableRecord().PetInfos_.Add(401, FPetInfo{1, 0});

	// Each step as the pet page takes it: the toggle, the change recorded, the idle sync's body to the server.
	struct FStep
	{
		const char* Why;
		int32 Toggle;
		int32 ClientWorn;
		int32 ServerWorn;
	};
	// The steps build on one another and must keep this order. The second takes 401 off on both
	// sides, so in the third the server starts from 0, and staying at 0 shows that 402 was not put
	// on.
	const FStep Steps[] = {
		{"a held pet is worn on both sides", 401, 401, 401},
		{"toggled again: unequipped on both", 401, 0, 0},
		{"a pet the server's record does not hold stays off there", 402, 402, 0},
	};
	for (const FStep& Step : Steps)
	{
		SCOPED_TRACE(Step.Why);
		Pets->ToggleEquipPet(Step.Toggle);
		// After an unequip this records id 0, which is how the server learns that the pet came
		// off.
		PlayerData->SendEquipPet(PlayerData->Pet_GetEquipID(1));
		// The count taken before the sync proves that one new body went out, so Last() is this
		// step's and not an older one.
		const int32 Sent = Proxy->SentJson.Num();
		ASSERT_TRUE(Server->send_IdleSync());
		ASSERT_EQ(Proxy->SentJson.Num(), Sent + 1);
		EXPECT_TRUE(Proxy->SentJson.Last().Contains(FString::Printf(TEXT("\"equip_pet_id\": %d"), Step.ClientWorn))) << *Proxy->SentJson.Last();
		EXPECT_EQ(PlayerData->Pet_GetEquipID(1), Step.ClientWorn);
		Offline.Tick(180.0f);
		const FOfflineServerResult Result = Offline.Handle(Proxy->SentJson.Last());
		// Passing over a pet is no error: in the third step the code is 0 although the client
		// wears 402 and the server none.
		EXPECT_EQ(Result.Code, 0) << *Result.Answer;
		EXPECT_EQ(Offline.GetRecord().EquipInfo_.Equip_PetID, Step.ServerWorn);
		ASSERT_TRUE(Proxy->Answer(Result.Answer)) << "the answer reaches the client";
	}
}

TEST_F(PetCostumeControllersTest, TheCostumesAreFiledByKindWithTheWornDressMarked)
{
	Record().CostumeInfos_.Empty();
	Record().CostumeInfos_.Add(30000, FCostumeInfo{30000});
	Record().CostumeInfos_.Add(31001, FCostumeInfo{31001});
	// Set before InitUIData, because the worn marks are made when the controller initialises.
	Record().EquipInfo_.Equip_CostumeBody_ID = 30000;
	Client->InitUIData();
	UCtrl_Costume* Costumes = Client->CtrlCostume.Get();
	ASSERT_NE(Costumes, nullptr);
	EXPECT_EQ(Costumes->GetOuter(), Client);
	EXPECT_EQ(IDs(Costumes->cosWeapon), (TArray<int32>{32001}));
	// The lists hold costumes whether owned or not: 31002 is filed though the player has just
	// 30000 and 31001. Ownership shows in GetHaveState.
	EXPECT_EQ(IDs(Costumes->cosHair), (TArray<int32>{31001, 31002}));
	EXPECT_EQ(IDs(Costumes->cosDress), (TArray<int32>{30000, 30001}));
	EXPECT_EQ(IDs(Costumes->cosAccessories), (TArray<int32>{33001}));
	// Slots are indexed by the enum value, from None at 0 up to Accessories at 4.
	ASSERT_EQ(Costumes->equipCostume.Num(), 5);
	EXPECT_EQ(Costumes->equipCostume[int32(ECostumeKind::Dress)], Costumes->GetDataCostume(30000));
	EXPECT_EQ(Costumes->equipCostume[int32(ECostumeKind::Hair)], nullptr) << "the player data wears no hair";
	EXPECT_TRUE(Costumes->GetDataCostume(30000)->IsEquip());
	EXPECT_FALSE(Costumes->GetDataCostume(30001)->IsEquip());
	EXPECT_EQ(Costumes->GetDataCostume(31001)->GetHaveState(), 1);
	EXPECT_EQ(Costumes->GetDataCostume(31002)->GetHaveState(), 0);
	EXPECT_EQ(Costumes->GetDataCostume(0), nullptr);
	EXPECT_EQ(Costumes->GetDataCostume(33001)->GetCostumeKind(), ECostumeKind::Accessories);

	// The worn dress now names no record: nothing is marked after the next Init.
	Record().EquipInfo_.Equip_CostumeBody_ID = 39999;
	Costumes->Init();
	for (const TObjectPtr<UData_Costume>& Worn : Costumes->equipCostume)
	{
		EXPECT_EQ(Worn, nullptr);
	}
	// The mark that the first Init put on 30000 has to be cleared, so every filed costume is
	// looked at, not just the slots.
	for (int32 ID : {30000, 30001, 31001, 31002, 32001, 33001})
	{
		EXPECT_FALSE(Costumes->GetDataCostume(ID)->IsEquip()) << ID;
	}
}

TEST_F(PetCostumeControllersTest, CostumeRecordsOfNoWearableKindAreNotFiledAndTheFirstOfAnIdWins)
{
	// Rows as the DataTable would hold them: kinds None and MaxCount, and one id twice.
	const FCostumeInfoDTRow Rows[] = {
		{.CostumeID = 40, .CostumeKind = 0}, {.CostumeID = 41, .CostumeKind = 5}, {.CostumeID = 42, .CostumeKind = 4},
		{.CostumeID = 42, .CostumeKind = 2}, {.CostumeID = 43, .CostumeKind = 3 + 256},
	};
	UCtrl_Costume* Costumes = NewObject<UCtrl_Costume>(Client);
	TArray<UData_Costume*> Made;
	for (const FCostumeInfoDTRow& Row : Rows)
	{
		// Row has to be a reference: its address then points into Rows, which lives to the end of
		// the test, and not at a copy gone after each turn.
		Made.Add(NewObject<UData_Costume>(Client)->SetData(&Row, 0, false));
		Costumes->AddCostume(Made.Last());
	}
	Costumes->AddCostume(nullptr);
	EXPECT_EQ(Costumes->GetDataCostume(40), nullptr) << "kind None";
	EXPECT_EQ(Costumes->GetDataCostume(41), nullptr) << "kind MaxCount";
	// Made[2], of kind 4, was added before Made[3], of kind 2. The look-up goes by kind first, so
	// the later one is found.
	EXPECT_EQ(Costumes->GetDataCostume(42), Made[3]) << "hair is searched before accessories";
	// 3 + 256 = 259, and 259 & 255 = 3, so this record is filed under kind 3.
	EXPECT_EQ(Costumes->GetDataCostume(43), Made[4]) << "the kind is the low byte";
	EXPECT_EQ(Costumes->cosAccessories.Num(), 1);

	Made[3]->SetEquip(true);
	Costumes->ResetEquipCostume(ECostumeKind::MaxCount);
	EXPECT_TRUE(Made[3]->IsEquip()) << "not a wearable kind: nothing changes";
	Costumes->ResetEquipCostume(ECostumeKind::Hair);
	EXPECT_FALSE(Made[3]->IsEquip());

	UData_Costume* Bare = NewObject<UData_Costume>(Client);
	EXPECT_EQ(Bare->GetID(), 0);
	EXPECT_EQ(Bare->GetCostumeKind(), ECostumeKind::None);
}
