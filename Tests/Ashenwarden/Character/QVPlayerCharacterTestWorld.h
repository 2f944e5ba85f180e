// A battle level for hero tests: the sample content's tables, hero and skill assets copied into a
// content root of the test's own, a level with a floor and the starts "Pre" and "Next", the
// client's managers (so a fresh player record), a team manager, and a few skill rows of the tests'
// own beside the sample's. Every DT_Skills row names the test skill class.
//
// Rows added (nID = nSkillID, awaken 1, DataName SK_Hero_FireBlast unless said):
//   3001 Active, UseMP 110, MinUseMP 10, MaxLevel 100, CoolTime 10
//   3002 Active, CoolTime 4 (a second ready slot skill)
//   3003 Active_Passive "Absorb_HP$2"
//   3004 Toggle_Active_Passive "DevilsDeal_Buff$20"
//   3005 Active_Passive "DevilsDeal_DeBuff$30";  3006 the same with 80
//   3007 Active, GroupID 5 (never the hero's)
//   3008 Active_Passive "AdditionalDamage$0@ActionID&1", script "Att$250", damage type Magic
//   3009 Active_Passive "AddDamage_Target_BloodState$40"
//   3010 Active, UseMP 50, MinUseMP 20, MaxLevel 0
//   3011 Active_Passive "ChangeHitEff$1";  3012 the same (a second row)
//   3013 Active_Passive "AdditionalBuff$0", script "Buff$ATT_Up@v&20@t&10"
//   3014 Active_Passive "BloodOverHit$0@ActionID&1", script "Att$300#Mes$Stun@p&50@t&2", damage type Flame
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "Engine/Framework/EngineTestHarness.h"
#include "Support/ClientManagers.h"
#include "Support/SourceTree.h"
#include "Ashenwarden/Battle/TeamManager.h"
#include "Ashenwarden/Character/QVPlayerCharacter.h"
#include "Ashenwarden/Character/QVPlayerStatusComponent.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Skill/SkillBase.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Framework/World.h"

namespace AwHeroTest
{
	inline const char* TestSkillClass = "/Game/Test/BP_TestSkill.BP_TestSkill_C";
	inline const char* OtherSkillClass = "/Game/Test/BP_OtherSkill.BP_OtherSkill_C";

	class FHeroWorld
	{
	public:
		FHeroWorld()
		{
			namespace fs = std::filesystem;
			bHasContent = AwTest::HasGameContent();
			if (!bHasContent)
			{
				return;
			}
			const fs::path From = AwTest::GameContentDir();
			const fs::path To = fs::path(Harness.GetRoot().GetStd()) / "Content";
			for (const char* Dir : {"Tavik/Table", "Tavik/Character/Hero", "Tavik/Skill"})
			{
				fs::create_directories(To / Dir);
				fs::copy(From / Dir, To / Dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
			}
			PatchSkills(To / "Tavik/Table/jsons/Skills.json");
			PatchSkillLooks(To / "Tavik/Table/DataTable/DT_Skills.json");
			Harness.WriteFile("Content/Test/BP_TestSkill.json", R"({"Class": "BlueprintGeneratedClass", "ParentClass": "SkillBase"})");
			Harness.WriteFile("Content/Test/BP_OtherSkill.json", R"({"Class": "BlueprintGeneratedClass", "ParentClass": "SkillBase"})");
			Harness.AddMap(TEXT("Login"), TEXT(R"({"Actors": [
				{"Class": "StaticFloor", "Name": "Floor", "Location": [0, 0, 0]},
				{"Class": "PlayerStart", "Name": "Start_Pre", "PlayerStartTag": "Pre", "Location": [-1200, 0, 100]},
				{"Class": "PlayerStart", "Name": "Start_Next", "PlayerStartTag": "Next", "Location": [1200, 0, 100], "Rotation": [0, 180, 0]}]})"));
		}

		~FHeroWorld()
		{
			for (const TWeakObjectPtr<AQVPlayerCharacter>& Hero : Heroes)
			{
				if (AQVPlayerCharacter* Alive = Hero.Get())
				{
					Alive->Destroy();
				}
			}
			if (Teams)
			{
				Teams->MarkAsGarbage();
			}
		}

		bool Start()
		{
			if (!bHasContent || !Harness.Boot())
			{
				return false;
			}
			// The tables of the level's own content root.
			Managers.StartOnContentDir();
			Tables = Managers.Tables;
			PlayerData = Managers.PlayerData;
			Teams = NewObject<UTeamManager>(GetWorld());
			Teams->Init();
			return PlayerData && Data() && UTeamManager::Get() == Teams;
		}

		FGameData* Data() const { return UClientDataManager::GetGameData(); }

		// Gives the player the skill (level, awaken 1) and returns its info.
		FSkillInfo* Own(int32 SkillID, int32 Level = 1)
		{
			FSkillInfo* Info = Data()->FindOrAddSkillInfo(SkillID);
			Info->ID = SkillID;
			Info->Level = Level;
			Info->AwakenLevel = 1;
			return Info;
		}

		// Slot set 1 of the record: the ids, padded with 0 to nine entries.
		void SetSlots(std::initializer_list<int32> IDs)
		{
			TArray<int32>& Set = Data()->EquipInfo_.ActiveSkillSlot1_;
			Set.Reset();
			for (const int32 ID : IDs)
			{
				Set.Add(ID);
			}
			while (Set.Num() < 9)
			{
				Set.Add(0);
			}
		}

		// The hero, handed out at the location and initialised for the team; its loads done.
		AQVPlayerCharacter* SpawnHero(int32 TeamID = 1, FVector Location = FVector(0.0, 0.0, 100.0))
		{
			AQVPlayerCharacter* Hero = GetWorld()->SpawnActor<AQVPlayerCharacter>(AQVPlayerCharacter::StaticClass(), Location, FRotator::ZeroRotator);
			Heroes.Add(Hero);
			Hero->PoolBeginPlay();
			Hero->InitCharacter(TeamID, ECharacterCategory::Player, 1, 1.0f);
			RunLoads();
			return Hero;
		}

		UWorld* GetWorld() const { return Harness.GetWorld(); }
		float Now() const { return float(GetWorld()->GetTimeSeconds()); }
		void RunFrames(int32 Count) { Harness.RunFrames(Count); }
		void RunLoads() { Harness.RunFrames(12); }

		FEngineTestHarness Harness;
		// After the harness: the managers go before the level does.
		AwTest::FClientManagers Managers;
		UTableManager* Tables = nullptr;
		UQVPlayerDataManager* PlayerData = nullptr;
		UTeamManager* Teams = nullptr;
		TArray<TWeakObjectPtr<AQVPlayerCharacter>> Heroes;
		bool bHasContent = false;

	private:
		static nlohmann::json Load(const std::filesystem::path& Path)
		{
			std::ifstream In(Path);
			return nlohmann::json::parse(In);
		}
		static void Save(const std::filesystem::path& Path, const nlohmann::json& Json)
		{
			std::ofstream Out(Path, std::ios::trunc);
			Out << Json.dump(1, '\t');
		}

		static void PatchSkills(const std::filesystem::path& Path)
		{
			nlohmann::json Json = Load(Path);
			nlohmann::json Template;
			for (const nlohmann::json& Row : Json["Rows"])
			{
				if (Row["nID"] == 104)
				{
					Template = Row;
				}
			}
			auto Add = [&](int32 ID, const char* Type, int32 MinMP, int32 MP, int32 MaxLevel, float Cool, const char* Equip,
						   const char* Script = "", int32 Group = 0, const char* Damage = "Physical") {
				nlohmann::json Row = Template;
				Row["nID"] = ID;
				Row["nSkillID"] = ID;
				Row["nAwakenLv"] = 1;
				Row["szSkillType"] = Type;
				Row["nMinUseMP"] = MinMP;
				Row["nUseMP"] = MP;
				Row["nMaxLevel"] = MaxLevel;
				Row["fCoolTime"] = Cool;
				Row["szEquipEffect"] = Equip;
				Row["szScript01"] = Script;
				Row["nGroupID"] = Group;
				Row["szDamageType"] = Damage;
				Json["Rows"].push_back(Row);
			};
			Add(3001, "Active", 10, 110, 100, 10.0f, "");
			Add(3002, "Active", 0, 0, 10, 4.0f, "");
			Add(3003, "Active_Passive", 0, 0, 10, 0.0f, "Absorb_HP$2");
			Add(3004, "Toggle_Active_Passive", 0, 0, 10, 0.0f, "DevilsDeal_Buff$20");
			Add(3005, "Active_Passive", 0, 0, 10, 0.0f, "DevilsDeal_DeBuff$30");
			Add(3006, "Active_Passive", 0, 0, 10, 0.0f, "DevilsDeal_DeBuff$80");
			Add(3007, "Active", 0, 0, 10, 1.0f, "", "", 5);
			Add(3008, "Active_Passive", 0, 0, 10, 0.0f, "AdditionalDamage$0@ActionID&1", "Att$250", 0, "Magic");
			Add(3009, "Active_Passive", 0, 0, 10, 0.0f, "AddDamage_Target_BloodState$40");
			Add(3010, "Active", 20, 50, 0, 1.0f, "");
			Add(3011, "Active_Passive", 0, 0, 10, 0.0f, "ChangeHitEff$1");
			Add(3012, "Active_Passive", 0, 0, 10, 0.0f, "ChangeHitEff$1");
			Add(3013, "Active_Passive", 0, 0, 10, 0.0f, "AdditionalBuff$0", "Buff$ATT_Up@v&20@t&10");
			Add(3014, "Active_Passive", 0, 0, 10, 0.0f, "BloodOverHit$0@ActionID&1", "Att$300#Mes$Stun@p&50@t&2", 0, "Flame");
			Save(Path, Json);
		}

		static void PatchSkillLooks(const std::filesystem::path& Path)
		{
			nlohmann::json Json = Load(Path);
			for (nlohmann::json& Row : Json["Rows"])
			{
				Row["SkillObject"] = TestSkillClass;
			}
			Save(Path, Json);
		}
	};

	class HeroTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			if (!World.bHasContent)
			{
				GTEST_SKIP() << "no game content";
			}
			ASSERT_TRUE(World.Start());
		}

		FHeroWorld World;
	};
}
