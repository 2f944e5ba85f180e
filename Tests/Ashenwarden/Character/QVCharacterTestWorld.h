// A world for battle-character tests: an engine loop at 1/64 s on a small content root of its own
// (a floor, the character, skill and AI tables, and the assets they name), a table manager over
// it, and characters handed out and initialised as the team manager does.
//
// Characters of the content:
//   101 Slime   monster with an AI class, skills 12 (TARGET), 15 (TEAM heal), 16 (None), 17 (SELF),
//               18 (highest armour), 19 (no montage) and 99 (no such skill); 3 material overrides on
//               a 2-slot mesh; attack montage 3 s at rate scale 2; a montage map whose Attack01 the
//               attack montage replaces.
//   102 Wolf    its DataTable row is its KeyName "WolfLooks"; no AI, no skills.
//   103 Broken  a montage as its mesh, a missing anim class, a sound as its attack montage, a
//               montage-map entry without a path, a missing second state sound.
//   104 NoLooks no DataTable row at all.
//   105 Stray   an AIName without DT_AIController row.
#pragma once

#include <cctype>
#include <string>
#include <vector>

#include "Ashenwarden/Character/CharacterStatusComponent.h"
#include "Ashenwarden/Character/QVCharacter.h"
#include "Ashenwarden/Character/QVCharacterAssetServices.h"
#include "Ashenwarden/Character/QVCharacterWorld.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Animation/AnimNotify.h"
#include "Engine/Core/Logging.h"
#include "Engine/Framework/EngineTestHarness.h"
#include "Engine/Framework/SoftObjectPtr.h"
#include "Engine/Framework/StreamableManager.h"
#include "Engine/Framework/Subsystem.h"

namespace AwCharacterTest
{
	// Every error (and, when asked, warning) logged while it lives.
	class FLogLines : public FOutputDevice
	{
	public:
		explicit FLogLines(bool bInWarnings = false) : bWarnings(bInWarnings) { GLog->AddOutputDevice(this); }
		~FLogLines() override { GLog->RemoveOutputDevice(this); }
		void Serialize(const char* Message, ELogVerbosity::Type Verbosity, const FName&) override
		{
			if (Verbosity == ELogVerbosity::Error || Verbosity == ELogVerbosity::Fatal || (bWarnings && Verbosity == ELogVerbosity::Warning))
			{
				Lines.push_back(Message);
			}
		}
		// The lines holding the text, ignoring case (names show as the name table first spelt them).
		int32 Count(const std::string& Text) const
		{
			auto Lower = [](std::string S) {
				for (char& C : S)
				{
					C = char(std::tolower(static_cast<unsigned char>(C)));
				}
				return S;
			};
			int32 N = 0;
			for (const std::string& Line : Lines)
			{
				N += Lower(Line).find(Lower(Text)) != std::string::npos ? 1 : 0;
			}
			return N;
		}
		std::vector<std::string> Lines;
		bool bWarnings = false;
	};

	inline std::string CharacterRow(int32 ID, const char* Name, const char* KeyName, const char* AIName, const char* Skills)
	{
		return std::string("{\"nID\": ") + std::to_string(ID) + ", \"szName\": \"" + Name + "\", \"szKeyName\": \"" + KeyName
			+ "\", \"szAIName\": \"" + AIName + "\", \"fScale\": 1.0, \"fBaseHP\": 1.0, \"fBaseHP2\": 1.0, \"fBaseAttackDamage\": 1.0, "
			  "\"fBaseMagicDamage\": 1.0, \"fBaseAttackSpeed\": 1.0, \"fAttackRange\": 120.0, \"fBaseArmor\": 1.0, \"fBaseMagicResist\": 1.0, "
			  "\"fAttackSpeed\": 1.0, \"fCriticalChance\": 0.0, \"fCriticalPower\": 1.0, \"fBloodSucking\": 0.0, \"fAccuracy\": 1.0, "
			  "\"fEvasion\": 1.0, \"fPenetrationArmor\": 1.0, \"fPenetrationMagicResist\": 1.0, \"fMoveSpeed\": 300.0, "
			  "\"fPatrolMoveSpeed\": 100.0, \"szSkillID\": \""
			+ Skills + "\", \"szWeaponID\": \"\", \"nDefaultLevel\": 1, \"fFindEnemyRange\": 800.0, \"fBodyRadius\": 40.0, \"PushRadius\": 50.0}";
	}

	inline std::string SkillRow(int32 ID, const char* DataName, const char* Target, const char* Action, float Range, float CoolTime,
		int32 MinUseMP = 0, int32 UseMP = 0, int32 MaxLevel = 1)
	{
		return "{\"nID\": " + std::to_string(ID) + ", \"nSkillID\": " + std::to_string(ID) + ", \"nAwakenLv\": 1, \"szDataName\": \"" + DataName
			+ "\", \"nMinUseMP\": " + std::to_string(MinUseMP) + ", \"nUseMP\": " + std::to_string(UseMP)
			+ ", \"nProbability\": 100, \"fRange\": " + std::to_string(Range) + ", \"fCoolTime\": " + std::to_string(CoolTime)
			+ ", \"nMaxLevel\": " + std::to_string(MaxLevel) + ", \"szSkillType\": \"Active\", \"szSkillTarget\": \"" + Target
			+ "\", \"szSkillActionType\": \"" + Action + "\", \"szDamageType\": \"Physical\"}";
	}

	// A range-hit notify of the tests: its shape aims the area skills.
	class UTestRangeNotify : public UAnimNotify, public IQVHitRangeNotify
	{
		AW_CLASS(UTestRangeNotify, UAnimNotify)

	public:
		FHitCollision Shape;
		AW_REFLECT(Shape)
		const FHitCollision& GetHitRangeShape() const override { return Shape; }
	};

	// The teams are the characters the test world handed out, in spawn order. (The hand-back in
	// these tests is the PoolEndPlay hook itself: the characters come from no pool.)
	class FTestCharacterWorld : public IQVCharacterWorld
	{
	public:
		explicit FTestCharacterWorld(const TArray<TWeakObjectPtr<AQVCharacter>>& InSpawned) : Spawned(InSpawned) {}
		void GetTeamCharacters(UWorld* World, int32 TeamID, TArray<AQVCharacter*>& Out) override
		{
			Out.Reset();
			for (const TWeakObjectPtr<AQVCharacter>& Each : Spawned)
			{
				AQVCharacter* C = Each.Get();
				if (C && C->GetTeamID() == TeamID)
				{
					Out.Add(C);
				}
			}
		}
		// Spheres only: the team's characters whose centre lies within the radius (plus their own
		// radius, in the plane) of the shape's place.
		void GetRangeInCharacters(UWorld* World, const FHitCollision& Shape, int32 TeamID, const FTransform& Transform, const AActor* Ignore,
			TArray<AQVCharacter*>& Out) override
		{
			TArray<AQVCharacter*> Team;
			GetTeamCharacters(World, TeamID, Team);
			Out.Reset();
			const FVector Centre = Transform.TransformPosition(Shape.Location);
			for (AQVCharacter* C : Team)
			{
				FVector D = C->GetActorLocation() - Centre;
				D.Z = 0.0;
				if (C != Ignore && !C->IsDead() && D.Size() <= Shape.Radius + C->GetEffectiveRadius())
				{
					Out.Add(C);
				}
			}
		}
		const TArray<TWeakObjectPtr<AQVCharacter>>& Spawned;
	};

	class FQVCharacterTestWorld
	{
	public:
		static constexpr float Delta = FEngineTestHarness::DefaultDelta;

		explicit FQVCharacterTestWorld(bool bFloor = true)
		{
			Harness.AddMap(TEXT("Login"), bFloor ? TEXT(R"({"Actors": [{"Class": "StaticFloor", "Name": "Floor", "Location": [0, 0, 0]}]})")
												 : TEXT(R"({"Actors": []})"));
			Write("Tavik/Table/jsons/Characters.json", "{\"Class\": \"CharactersTable\", \"Rows\": ["
				+ CharacterRow(101, "Slime", "", "AI_Monster", "12#15#16#17#18#19#20#99") + ","
				+ CharacterRow(102, "Wolf", "WolfLooks", "", "") + "," + CharacterRow(103, "Broken", "", "", "") + ","
				+ CharacterRow(104, "NoLooks", "", "", "") + "," + CharacterRow(105, "Stray", "", "AI_Missing", "") + "]}");
			Write("Tavik/Table/jsons/Skills.json", "{\"Class\": \"SkillsTable\", \"Rows\": ["
				+ SkillRow(12, "SK_Attack", "TARGET", "ATTACK", 120.0f, 1.5f) + ","
				+ SkillRow(15, "SK_Heal", "TEAM", "HEAL_HP", 400.0f, 10.0f, 10, 30, 10) + ","
				+ SkillRow(16, "SK_Attack", "None", "ATTACK", 400.0f, 4.0f) + ","
				+ SkillRow(17, "SK_Attack", "SELF", "Self_Buff", 100.0f, 20.0f) + ","
				+ SkillRow(18, "SK_Attack", "TARGET", "ATTACK_Target_Defense_H", 2000.0f, 8.0f) + ","
				+ SkillRow(19, "SK_NoMontage", "TARGET", "ATTACK", 2000.0f, 6.0f) + ","
				+ SkillRow(20, "SK_Area", "TARGET", "Range_ATTACK", 2000.0f, 5.0f) + "]}");
			Write("Tavik/Table/DataTable/DT_Skills.json", R"({"RowStruct": "SkillDTRow", "Rows": [
				{"Name": "SK_Attack", "SkillMontage": "/Game/Test/AM_Skill.AM_Skill"},
				{"Name": "SK_Heal", "SkillMontage": "/Game/Test/AM_Skill.AM_Skill"},
				{"Name": "SK_NoMontage", "SkillMontage": ""},
				{"Name": "SK_Area", "SkillMontage": "/Game/Test/AM_Area.AM_Area"}]})");
			Write("Tavik/Table/DataTable/DT_AIController.json", R"({"RowStruct": "AIControllerDTRow", "Rows": [
				{"Name": "AI_Monster", "AIController": "/Game/Test/BP_AI.BP_AI_C"}]})");
			Write("Tavik/Table/DataTable/DT_Characters.json", R"({"RowStruct": "CharacterDTRow", "Rows": [
				{"Name": "Slime", "SkeletalMeshLocation": {"X": 0, "Y": 0, "Z": -70}, "CapsuleHalfHeight": 70, "CapsuleRadius": 35,
				 "Weight": 120, "PhyMaterialType": "Monster", "CanBodyExplosion": true, "AlwaysBodyExplosion": true, "Immunities": ["Stun"],
				 "SkeletalMesh": "/Game/Test/SK_Slime.SK_Slime",
				 "ChangeMaterals": ["/Game/Test/M_A.M_A", "/Game/Test/M_B.M_B", "/Game/Test/M_C.M_C"],
				 "AnimInstance": "/Game/Test/ABP_Test.ABP_Test_C", "AttackMontage": "/Game/Test/AM_Attack.AM_Attack",
				 "DamagAnimBlendRate": 0.3, "Montages": {"Attack01": "/Game/Test/AM_Skill.AM_Skill"},
				 "StateSounds": {"CS_Stand": "/Game/Test/S_Stand.S_Stand"}, "SatisfactionSound": "/Game/Test/S_Stand.S_Stand"},
				{"Name": "WolfLooks", "CapsuleHalfHeight": 50, "CapsuleRadius": 30, "Weight": 80,
				 "SkeletalMesh": "/Game/Test/SK_Slime.SK_Slime", "AnimInstance": "/Game/Test/ABP_Test.ABP_Test_C"},
				{"Name": "Wolf", "CapsuleHalfHeight": 10, "CapsuleRadius": 10, "Weight": 1},
				{"Name": "Broken", "CapsuleHalfHeight": 60, "CapsuleRadius": 30, "Weight": 90,
				 "SkeletalMesh": "/Game/Test/AM_Skill.AM_Skill", "AnimInstance": "/Game/Test/ABP_None.ABP_None_C",
				 "AttackMontage": "/Game/Test/S_Stand.S_Stand", "Montages": {"Attack01": ""},
				 "StateSounds": {"CS_Stand": "/Game/Test/S_Stand.S_Stand", "CS_Death": "/Game/Test/S_None.S_None"}},
				{"Name": "Stray", "CapsuleHalfHeight": 60, "CapsuleRadius": 30, "Weight": 90}]})");
			Write("Test/SK_Slime.json", R"({"Class": "SkeletalMesh", "MaterialSlotNames": ["Body", "Eyes"],
				"Materials": ["/Game/Test/M_Base.M_Base", "/Game/Test/M_Base.M_Base"]})");
			for (const char* Material : {"M_Base", "M_A", "M_B", "M_C"})
			{
				Write(std::string("Test/") + Material + ".json", R"({"Class": "Material"})");
			}
			Write("Test/ABP_Test.json", R"({"Class": "BlueprintGeneratedClass", "ParentClass": "AnimInstance"})");
			Write("Test/BP_AI.json", R"({"Class": "BlueprintGeneratedClass", "ParentClass": "AIController"})");
			Write("Test/AM_Attack.json", R"({"Class": "AnimMontage", "SequenceLength": 3.0, "RateScale": 2.0,
				"CompositeSections": [{"SectionName": "Default", "StartTime": 0}]})");
			Write("Test/AM_Skill.json", R"({"Class": "AnimMontage", "SequenceLength": 1.0,
				"CompositeSections": [{"SectionName": "Default", "StartTime": 0}]})");
			// An area skill: its range hit is a sphere of 150 set 300 ahead of the caster.
			Write("Test/AM_Area.json", R"({"Class": "AnimMontage", "SequenceLength": 1.0,
				"CompositeSections": [{"SectionName": "Default", "StartTime": 0}],
				"Notifies": [{"Time": 0.5, "Class": "TestRangeNotify", "Properties": {"Shape": {"ShapeType": "Sphere", "Radius": 150,
					"Location": {"X": 300, "Y": 0, "Z": 0}}}}]})");
			Write("Test/S_Stand.json", R"({"Class": "SoundCue", "Duration": 1.0})");
		}

		~FQVCharacterTestWorld()
		{
			for (const TWeakObjectPtr<AQVCharacter>& Character : Spawned)
			{
				if (AQVCharacter* Alive = Character.Get())
				{
					Alive->Destroy();
				}
			}
			if (Manager)
			{
				Manager->Deinitialize();
				Manager->MarkAsGarbage();
			}
			AwObjectAssets::UnloadAll();
		}

		void Write(const std::string& RelativePath, const std::string& Text) { Harness.WriteFile("Content/" + RelativePath, Text); }

		bool Start()
		{
			if (!Harness.Boot())
			{
				return false;
			}
			Manager = NewObject<UTableManager>();
			Manager->Initialize(Collection);
			return UTableManager::_Instance.Get() == Manager;
		}

		// A character handed out and initialised (its loads requested, not completed).
		template <typename T = AQVCharacter>
		T* Spawn(int32 CharacterID, int32 TeamID = 99, FVector Location = FVector(100.0, 200.0, 300.0))
		{
			const FRotator Rotation = FRotator::ZeroRotator;
			T* Character = GetWorld()->SpawnActor<T>(T::StaticClass(), Location, Rotation);
			Spawned.Add(Character);
			Character->PoolBeginPlay();
			Character->InitCharacter(TeamID, ECharacterCategory::Monster, CharacterID, 1.0f);
			return Character;
		}

		UWorld* GetWorld() const { return Harness.GetWorld(); }
		float Now() const { return float(GetWorld()->GetTimeSeconds()); }
		void RunFrames(int32 Count) { Harness.RunFrames(Count); }
		// Enough frames for the loads and the 0.1 s poll.
		void RunLoads() { Harness.RunFrames(10); }

		FEngineTestHarness Harness;
		UTableManager* Manager = nullptr;
		FSubsystemCollection<UGameInstanceSubsystem> Collection;
		TArray<TWeakObjectPtr<AQVCharacter>> Spawned;
		FTestCharacterWorld Teams{Spawned};
		FScopedCharacterWorld TeamsScope{Teams};
	};
}
