// The shader-cache warm-up tool on a small content of its own: the recording set-up, the four
// gathered lists (repeats, keys, classes and rows without paths) and their walks on preview actors.
#include <gtest/gtest.h>

#include "Ashenwarden/UI/QVPSOTool.h"

#if AW_DEVELOPMENT_TOOLS

#include "Ashenwarden/Character/CharacterDataAssets.h"
#include "Ashenwarden/Skill/SkillBase.h"
#include "Engine/Config/ConsoleManager.h"
#include "Engine/Framework/AssetRegistry.h"
#include "Engine/Framework/ShaderPipelineCache.h"
#include "Engine/Framework/World.h"
#include "Engine/Platform/EngineEventLog.h"
#include "Support/QVGameTestHarness.h"

// A skill whose default object names effects by step key: keys 0 and 11 lie outside 1 to 10.
class UPSOTestSkill : public USkillBase
{
	// The skill table in the fixture names this class as PSOTestSkill, without the leading U.
	AW_CLASS(UPSOTestSkill, USkillBase)

public:
	UPSOTestSkill()
	{
		auto Niagara = [](const char* Name) {
			// An object path holds the package and the object in it, here with the same name, so
			// Name is given twice.
			return LoadObject<UNiagaraSystem>(nullptr, *FString::Printf("/Game/Tavik/FX/%s.%s", Name, Name));
		};
		SkillEffect.NSTemplate = Niagara("NS_Skill");
		// Repeats the effect of the buff table on purpose: the gathered effect list must hold
		// NS_Buff once.
		DefaultHitFx.HitFxAsset = Niagara("NS_Buff");
		SkillEffect_Map.Add(0, FSkillParticle{nullptr, Niagara("NS_Key0")});
		// Key 1 here and key 10 in the hit map are the two ends of the accepted range; their
		// neighbours 0 and 11 must be left out.
		SkillEffect_Map.Add(1, FSkillParticle{nullptr, Niagara("NS_Key1")});
		SkillEffect_Map.Add(11, FSkillParticle{nullptr, Niagara("NS_Key11")});
		FHitFx Hit;
		Hit.HitFxAsset = Niagara("NS_Key10");
		HitFx_Map.Add(10, Hit);
	}
};

namespace
{
	// Writes a small content folder, boots the game on it and gives the tests helpers for tables,
	// preview actors and path lists. The tables mix good rows with repeated, empty and unloadable
	// paths, one for each gathering rule.
	class FPSOToolTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			for (const char* Name : {"NS_Buff", "NS_Mes", "NS_Skill", "NS_Key0", "NS_Key1", "NS_Key10", "NS_Key11"})
			{
				Harness.WriteFile(std::string("Content/Tavik/FX/") + Name + ".json", R"({"Class": "NiagaraSystem"})");
			}
			Harness.WriteFile("Content/Tavik/FX/P_Corpse.json", R"({"Class": "ParticleSystem"})");
			Harness.WriteFile("Content/Tavik/FX/P_Weapon.json", R"({"Class": "ParticleSystem"})");
			Harness.WriteFile("Content/Tavik/FX/DA_Weapon.json", R"({"Class": "EffectDataAsset"})");
			Harness.WriteFile("Content/Tavik/FX/MI_Mes.json", R"({"Class": "MaterialInstanceConstant"})");
			Harness.WriteFile("Content/Tavik/Mesh/SM_Frag.json", R"({"Class": "StaticMesh"})");
			Harness.WriteFile("Content/Tavik/Mesh/SM_Sword.json", R"({"Class": "StaticMesh"})");
			Harness.WriteFile("Content/Tavik/Char/SK_Hero.json", R"({"Class": "SkeletalMesh"})");
			// Rows A and B share one effect, so it must be gathered once; row C has no path and
			// adds nothing.
			WriteTable("DT_CharacterBuff", "CharacterBuffDTRow", R"(
				{"Name": "A", "BuffType": "DefDebuff", "Buff_Effect": "/Game/Tavik/FX/NS_Buff.NS_Buff"},
				{"Name": "B", "BuffType": "RegDebuff", "Buff_Effect": "/Game/Tavik/FX/NS_Buff.NS_Buff"},
				{"Name": "C", "BuffType": "Provocation", "Buff_Effect": ""})");
			// MI_None has a path but no file: it is still listed, and loading it during the walk
			// gives null. MI_Mes appears twice and stays twice in the material list.
			WriteTable("DT_Mesmerized", "MesmerizedDTRow", R"(
				{"Name": "Flame", "MesmerizedState": "Flame", "Material": "/Game/Tavik/FX/MI_Mes.MI_Mes", "EffectAsset": "/Game/Tavik/FX/NS_Mes.NS_Mes"},
				{"Name": "Stun", "MesmerizedState": "Stun", "Material": "/Game/Tavik/FX/MI_Mes.MI_Mes", "EffectAsset": ""},
				{"Name": "Freeze", "MesmerizedState": "Freeze", "Material": "/Game/Tavik/FX/MI_None.MI_None"})");
			// The empty path stands between two good ones to show that gathering goes on after it.
			WriteTable("DT_CorpseFragment", "CorpseFragmentDTRow", R"(
				{"Name": "Default", "Fx": "/Game/Tavik/FX/P_Corpse.P_Corpse", "Meshs": ["/Game/Tavik/Mesh/SM_Frag.SM_Frag", "", "/Game/Tavik/Mesh/SM_Frag.SM_Frag"]})");
			WriteTable("DT_Weapons", "WeaponDTRow", R"(
				{"Name": "Sword", "WeaponMesh": "/Game/Tavik/Mesh/SM_Sword.SM_Sword", "WeaponEffectDataAsset": "/Game/Tavik/FX/DA_Weapon.DA_Weapon",
				 "WeaponEffectDataAsset_List": ["", "/Game/Tavik/FX/DA_Weapon.DA_Weapon"]},
				{"Name": "Fist", "WeaponMesh": ""})");
			// One skill class, one class that is no skill and one empty name; the first alone may
			// add effects.
			WriteTable("DT_Skills", "SkillDTRow", R"(
				{"Name": "Skill", "SkillObject": "PSOTestSkill"},
				{"Name": "NotASkill", "SkillObject": "Actor"},
				{"Name": "NoClass", "SkillObject": ""})");
			WriteTable("DT_Armors", "ArmorDTRow", R"(
				{"Name": "class_01", "SkeletalMesh": "/Game/Tavik/Char/SK_Hero.SK_Hero", "Materials": ["/Game/Tavik/FX/MI_Mes.MI_Mes"]},
				{"Name": "class_02", "SkeletalMesh": ""})");
			// The tables and assets are on disk before the game boots, so it starts with this
			// content in place.
			ASSERT_TRUE(Harness.BootGame());
			// The weapon's effect data asset plays the weapon particle.
			UEffectDataAsset* WeaponEffect = LoadObject<UEffectDataAsset>(nullptr, TEXT("/Game/Tavik/FX/DA_Weapon.DA_Weapon"));
			ASSERT_NE(WeaponEffect, nullptr);
			// The asset's file gives just its class, so the particle is set on the loaded object.
			// A later load of the same path finds this object in memory, with the particle set.
			WeaponEffect->PSTemplate = LoadObject<UParticleSystem>(nullptr, TEXT("/Game/Tavik/FX/P_Weapon.P_Weapon"));
			// The scan record and the event log are cleared last, so that the events counted in
			// the tests come from the tool and not from booting.
			FModuleManager::LoadModuleChecked<FAssetRegistryModule>(FName("AssetRegistry")).Get().Reset();
			FEngineEventLog::Get().Clear();
		}

		// Rows is the inside of a JSON array, row objects separated by commas; the brackets and
		// the row struct's name are added here.
		void WriteTable(const char* Name, const char* RowStruct, const char* Rows)
		{
			Harness.WriteFile(std::string("Content/Tavik/Table/DataTable/") + Name + ".json",
				std::string(R"({"RowStruct": ")") + RowStruct + R"(", "Rows": [)" + Rows + "]}");
		}

		AActor* Preview(const char* Name)
		{
			FActorSpawnParameters Params;
			Params.Name = FName(Name);
			return Harness.GetWorld()->SpawnActor(AActor::StaticClass(), nullptr, nullptr, Params);
		}

		// Takes a list of any element type that has ToString, which lets the effect, material and
		// mesh lists be compared the same way.
		static TArray<FString> Paths(const auto& List)
		{
			TArray<FString> Out;
			for (const auto& Entry : List)
			{
				Out.Add(Entry.ToString());
			}
			return Out;
		}

		FQVGameTestHarness Harness;
	};
}

TEST_F(FPSOToolTest, InitialisingSwitchesTheCacheIntoRecordingInOrder)
{
	// Making the widget already runs the set-up, so the cache is put back to its starting state
	// before that.
	FShaderPipelineCache::ResetForTests();
	UQVPSOTool* Tool = CreateWidget<UQVPSOTool>(Harness.GetWorld());
	ASSERT_NE(Tool, nullptr);
	TArray<FString> Calls;
	for (const FEngineEvent& Event : FEngineEventLog::Get().GetEvents())
	{
		// Other events are dropped, so the comparison below covers the order of console commands
		// and cache calls alone.
		if (Event.Category == "Exec" || Event.Category == "ShaderPipelineCache")
		{
			Calls.Add(Event.Subject + (Event.Detail.IsEmpty() ? FString() : " " + Event.Detail));
		}
	}
	EXPECT_EQ(Calls, TArray<FString>({"r.ShaderPipelineCache.LogPSO 1", "r.ShaderPipelineCache.StartupMode 1",
						 "r.ShaderPipelineCache.SaveBoundPSOLog 1", "SetBatchMode Fast", "r.ShaderPipelineCache.Open", "Open",
						 "ResumeBatching"}));
	EXPECT_FALSE(FShaderPipelineCache::IsBatchingPaused());
	for (const char* Name : {"r.ShaderPipelineCache.LogPSO", "r.ShaderPipelineCache.StartupMode", "r.ShaderPipelineCache.SaveBoundPSOLog"})
	{
		IConsoleVariable* Variable = IConsoleManager::Get().FindConsoleVariable(Name);
		ASSERT_NE(Variable, nullptr) << Name;
		// The commands are also checked by their effect: each variable must now hold 1, not merely
		// have been logged.
		EXPECT_EQ(Variable->GetInt(), 1) << Name;
	}
	EXPECT_EQ(Tool->GetLoadState_Log(), FString("----------- Load State --------------") + FString("-----------------------------------"))
		<< "with every list empty: the two rules back to back: " << *Tool->GetLoadState_Log();
}

TEST_F(FPSOToolTest, TheListsGatherByTheirRules)
{
	UQVPSOTool* Tool = CreateWidget<UQVPSOTool>(Harness.GetWorld());
	ASSERT_NE(Tool, nullptr);
	Tool->Load_Characters();
	Tool->Load_Effect();
	Tool->Load_Materials();
	Tool->Load_Meshs();
	// Of the two armour rows, class_02 has an empty mesh path and is left out.
	ASSERT_EQ(Tool->GetCharacterList().Num(), 1) << "only rows whose mesh has a path";
	EXPECT_EQ(Tool->GetCharacterList()[0].SkeletalMesh, FString("/Game/Tavik/Char/SK_Hero.SK_Hero"));
	// The order is that of gathering: buffs, corpse fragments, mesmerized states, skills, then
	// weapons. The skill's hit effect is NS_Buff again and adds no entry, which leaves seven.
	EXPECT_EQ(Paths(Tool->GetEffectList()), TArray<FString>({"/Game/Tavik/FX/NS_Buff.NS_Buff", "/Game/Tavik/FX/P_Corpse.P_Corpse",
												 "/Game/Tavik/FX/NS_Mes.NS_Mes", "/Game/Tavik/FX/NS_Skill.NS_Skill",
												 "/Game/Tavik/FX/NS_Key1.NS_Key1", "/Game/Tavik/FX/NS_Key10.NS_Key10",
												 "/Game/Tavik/FX/P_Weapon.P_Weapon"}))
		<< "unique by path; keys 0 and 11, a class that is no skill and empty paths add nothing: "
		<< *FString::Join(Paths(Tool->GetEffectList()), " ");
	// Unlike effects, materials are not made unique: the Flame and Stun rows name the same one and
	// give two entries.
	EXPECT_EQ(Paths(Tool->GetMaterialList()), TArray<FString>({"/Game/Tavik/FX/MI_Mes.MI_Mes", "/Game/Tavik/FX/MI_Mes.MI_Mes",
												   "/Game/Tavik/FX/MI_None.MI_None"}))
		<< "repeats stay";
	EXPECT_EQ(Paths(Tool->GetStaticMeshList()), TArray<FString>({"/Game/Tavik/Mesh/SM_Frag.SM_Frag", "/Game/Tavik/Mesh/SM_Frag.SM_Frag",
													"/Game/Tavik/Mesh/SM_Sword.SM_Sword"}))
		<< "a fragment entry without a path is skipped and the weapons still gathered";
	EXPECT_EQ(FEngineEventLog::Get().Count("AssetRegistry"), 4) << "two scans and two queries of the folder";
	EXPECT_NE(FindObject<UNiagaraSystem>("/Game/Tavik/FX/NS_Key11.NS_Key11"), nullptr) << "the folder's assets were loaded";
	// Each loader starts a timer of its own, so the four walks run side by side.
	for (const FTimerHandle* Timer : {&Tool->GetCharacterTimer(), &Tool->GetEffectTimer(), &Tool->GetMaterialTimer(), &Tool->GetStaticMeshTimer()})
	{
		EXPECT_TRUE(Tool->IsWalking(*Timer));
	}
}

TEST_F(FPSOToolTest, WalksShowOneEntryPerStepOnThePreviewActorsAndEnd)
{
	UQVPSOTool* Tool = CreateWidget<UQVPSOTool>(Harness.GetWorld());
	ASSERT_NE(Tool, nullptr);
	AActor* Character = Preview("Character");
	AActor* Effect = Preview("Effect");
	AActor* Material = Preview("Material");
	AActor* Mesh = Preview("StaticMesh");
	// The tool works on components, so each preview actor gets the kind its walk needs. The effect
	// actor gets two, since the list mixes particle systems and Niagara systems.
	USkeletalMeshComponent* SkeletalMesh = Character->CreateDefaultSubobject<USkeletalMeshComponent>(FName("Mesh"));
	UParticleSystemComponent* Particle = Effect->CreateDefaultSubobject<UParticleSystemComponent>(FName("Particle"));
	UNiagaraComponent* Niagara = Effect->CreateDefaultSubobject<UNiagaraComponent>(FName("Niagara"));
	UStaticMeshComponent* MaterialMesh = Material->CreateDefaultSubobject<UStaticMeshComponent>(FName("Mesh"));
	UStaticMeshComponent* StaticMesh = Mesh->CreateDefaultSubobject<UStaticMeshComponent>(FName("Mesh"));
	// The actors are handed over before the loaders start the walks, so the first step already has
	// something to show on.
	Tool->SetPreviewActors(Character, Effect, Material, Mesh);
	Tool->Load_Materials();
	Tool->Load_Meshs();
	Tool->Load_Effect();
	Tool->Load_Characters();

	// Three frames of 0.1 s reach 0.3 s, just past the first step.
	Harness.RunFrames(3, 0.1f);
	EXPECT_EQ(MaterialMesh->GetMaterial(0), FindObject<UMaterialInstance>("/Game/Tavik/FX/MI_Mes.MI_Mes")) << "first step after 0.2 s";
	EXPECT_EQ(StaticMesh->GetStaticMesh(), FindObject<UStaticMesh>("/Game/Tavik/Mesh/SM_Frag.SM_Frag"));
	EXPECT_EQ(Niagara->GetAsset(), FindObject<UNiagaraSystem>("/Game/Tavik/FX/NS_Buff.NS_Buff"));
	// An effect component that destroyed itself when its effect ended would be gone for the next
	// entry of the walk.
	EXPECT_FALSE(Niagara->bAutoDestroy);
	EXPECT_FALSE(Particle->bAutoDestroy);
	EXPECT_EQ(SkeletalMesh->GetSkeletalMeshAsset(), FindObject<USkeletalMesh>("/Game/Tavik/Char/SK_Hero.SK_Hero"));
	// Now at 2.3 s. Meshes have stepped at about 0.2, 1.2 and 2.2 s and show the third entry;
	// effects have stepped at 0.2 and 2.2 s and show the second.
	Harness.RunFrames(20, 0.1f);
	EXPECT_EQ(Particle->GetFXSystemAsset(), FindObject<UParticleSystem>("/Game/Tavik/FX/P_Corpse.P_Corpse")) << "an effect each 2 s";
	EXPECT_EQ(MaterialMesh->GetMaterial(0), nullptr) << "a material that does not load is applied as none";
	EXPECT_EQ(StaticMesh->GetStaticMesh(), FindObject<UStaticMesh>("/Game/Tavik/Mesh/SM_Sword.SM_Sword")) << "a mesh each second";
	// The first step shows the entry; the second finds none left and stops the timer.
	EXPECT_FALSE(Tool->IsWalking(Tool->GetCharacterTimer())) << "one entry: done after two steps";
	// At 3.3 s the three meshes have had their fourth step, which ends the walk.
	Harness.RunFrames(10, 0.1f);
	for (const FTimerHandle* Timer : {&Tool->GetMaterialTimer(), &Tool->GetStaticMeshTimer()})
	{
		EXPECT_FALSE(Tool->IsWalking(*Timer)) << "n entries end after n + 1 steps";
	}
	// Seven effects at one each 2 s need far longer than 3.3 s, so this walk is still at its
	// second entry, as the log below shows.
	EXPECT_TRUE(Tool->IsWalking(Tool->GetEffectTimer()));
	EXPECT_EQ(Tool->GetLoadState_Log(), FString("----------- Load State --------------\nCharacter\t : 1 / 1\nEffect\t : 2 / 7\n"
												"Material\t : 3 / 3\nStaticMesh\t : 3 / 3-----------------------------------"))
		<< *Tool->GetLoadState_Log();
	Tool->Load_Materials();
	// The total stays at 3 rather than growing to 6, so the list is rebuilt and not added to, and
	// the position returns to 0.
	EXPECT_EQ(Tool->GetLoadState_Log().Contains("Material\t : 0 / 3"), true) << "a loader run again starts over";
}

#endif
