// The look of a crowd-control state on a character's mesh: the state's material on every slot as
// a dynamic instance carrying the slot's own "MainTex", reused when the state comes back, and the
// mesh's own materials back when no state is shown.
#include <gtest/gtest.h>

#include "Ashenwarden/Character/QVCharacterMesLook.h"
#include "Engine/Character/SkeletalMeshComponent.h"
#include "Engine/Framework/MaterialInterface.h"
#include "Engine/Platform/EngineEventLog.h"
#include "QVCharacterTestFixture.h"

using namespace QVCharTest;

namespace
{
	const TCHAR* const FlamePath = TEXT("/Game/Test/MI_Mes_Flame.MI_Mes_Flame");
	const TCHAR* const FreezePath = TEXT("/Game/Test/MI_Mes_Freeze.MI_Mes_Freeze");

	class QVCharacterMesLookTest : public FCharacterArena
	{
	protected:
		void BeforeBoot() override
		{
			Harness.WriteFile("Content/Test/MI_Mes_Flame.json", R"({"Class": "MaterialInstanceConstant", "ScalarParameters": {"Burn": 1}})");
			Harness.WriteFile("Content/Test/MI_Mes_Freeze.json", R"({"Class": "MaterialInstanceConstant", "ScalarParameters": {"Ice": 1}})");
		}

		// A fighter whose mesh has two slots: a body with its own texture and a bare one.
		ATestFighter* Dressed()
		{
			ATestFighter* Fighter = Take(1, FVector(0.0, 0.0, 100.0));
			if (!Fighter)
			{
				return nullptr;
			}
			Body = UMaterialInstanceDynamic::Create(nullptr, Fighter, FName(TEXT("Body")));
			BodyTexture = NewObject<UTexture2D>(Fighter, FName(TEXT("T_Body")));
			Body->SetTextureParameterValue(FName(TEXT("MainTex")), BodyTexture);
			Bare = UMaterialInstanceDynamic::Create(nullptr, Fighter, FName(TEXT("Bare")));
			Fighter->GetMesh()->SetMaterialSlots({FName(TEXT("Body")), FName(TEXT("Bare"))}, {Body, Bare});
			return Fighter;
		}

		UMaterialInstanceDynamic* Body = nullptr;
		UMaterialInstanceDynamic* Bare = nullptr;
		UTexture2D* BodyTexture = nullptr;
	};
}

TEST_F(QVCharacterMesLookTest, AStateDressesEverySlotWithItsOwnTextureAndTheMeshGetsItsMaterialsBack)
{
	ATestFighter* Fighter = Dressed();
	ASSERT_NE(Fighter, nullptr);
	USkeletalMeshComponent* Mesh = Fighter->GetMesh();
	const int32 SwapsBefore = FEngineEventLog::Get().Count(AwMesLook::SwapCategory);
	const int32 RestoresBefore = FEngineEventLog::Get().Count(AwMesLook::RestoreCategory);

	Fighter->ShowMesmerizedMaterial(EMesmerizedState::Flame, FlamePath);
	EXPECT_EQ(AwMesLook::GetShownState(*Fighter), EMesmerizedState::Flame);
	UMaterialInstanceDynamic* FlameBody = Cast<UMaterialInstanceDynamic>(Mesh->GetMaterial(0));
	UMaterialInstanceDynamic* FlameBare = Cast<UMaterialInstanceDynamic>(Mesh->GetMaterial(1));
	ASSERT_NE(FlameBody, nullptr);
	ASSERT_NE(FlameBare, nullptr);
	EXPECT_NE(FlameBody, Body);
	float Burn = 0.0f;
	EXPECT_TRUE(FlameBody->GetScalarParameterValue(FName(TEXT("Burn")), Burn));
	UTexture* Texture = nullptr;
	EXPECT_TRUE(FlameBody->GetTextureParameterValue(FName(TEXT("MainTex")), Texture));
	EXPECT_EQ(Texture, BodyTexture);
	// The bare slot had no texture of its own: its look carries none.
	Texture = nullptr;
	EXPECT_FALSE(FlameBare->GetTextureParameterValue(FName(TEXT("MainTex")), Texture) && Texture);

	// Another state, then the first again: its materials are the ones made before.
	Fighter->ShowMesmerizedMaterial(EMesmerizedState::Freeze, FreezePath);
	EXPECT_NE(Mesh->GetMaterial(0), FlameBody);
	Fighter->ShowMesmerizedMaterial(EMesmerizedState::Flame, FlamePath);
	EXPECT_EQ(Mesh->GetMaterial(0), FlameBody);
	EXPECT_EQ(Mesh->GetMaterial(1), FlameBare);

	Fighter->ShowMesmerizedMaterial(EMesmerizedState::None, FString());
	EXPECT_EQ(Mesh->GetMaterial(0), Body);
	EXPECT_EQ(Mesh->GetMaterial(1), Bare);
	EXPECT_EQ(AwMesLook::GetShownState(*Fighter), EMesmerizedState::None);
	EXPECT_EQ(FEngineEventLog::Get().Count(AwMesLook::SwapCategory), SwapsBefore + 3);
	EXPECT_EQ(FEngineEventLog::Get().Count(AwMesLook::RestoreCategory), RestoresBefore + 1);
}

TEST_F(QVCharacterMesLookTest, AStateWhoseMaterialDoesNotLoadLeavesTheMeshAsItIs)
{
	ATestFighter* Fighter = Dressed();
	ASSERT_NE(Fighter, nullptr);
	Fighter->ShowMesmerizedMaterial(EMesmerizedState::Flame, TEXT("/Game/Test/MI_Missing.MI_Missing"));
	EXPECT_EQ(Fighter->GetMesh()->GetMaterial(0), Body);
	EXPECT_EQ(AwMesLook::GetShownState(*Fighter), EMesmerizedState::None);
	// Nothing shown: the return to the mesh's own changes nothing.
	Fighter->ShowMesmerizedMaterial(EMesmerizedState::None, FString());
	EXPECT_EQ(Fighter->GetMesh()->GetMaterial(1), Bare);
}

// A pooled character is used again and again: each use puts the mesh's materials on, makes its
// dynamic material and shows a look; the instances of a finished use go with it, so the number
// alive stays that of one use.
TEST_F(QVCharacterMesLookTest, AReusedCharacterLeavesNoDynamicMaterialsBehind)
{
	UMaterialInstanceConstant* Skin = NewObject<UMaterialInstanceConstant>(World, FName(TEXT("MI_Skin")));
	UMaterialInstanceConstant* Cloth = NewObject<UMaterialInstanceConstant>(World, FName(TEXT("MI_Cloth")));
	const auto LiveDynamics = []()
	{
		TArray<UObject*> Found;
		FObjectSystem::GetObjectsOfClass(UMaterialInstanceDynamic::StaticClass(), Found);
		return Found.Num();
	};
	int32 AfterFirstUse = -1;
	for (int32 Use = 0; Use < 6; ++Use)
	{
		ATestFighter* Fighter = Take(99, FVector(0.0, 0.0, 100.0));
		ASSERT_NE(Fighter, nullptr);
		USkeletalMeshComponent* Mesh = Fighter->GetMesh();
		Mesh->SetMaterialSlots({FName(TEXT("Skin")), FName(TEXT("Cloth"))}, {Skin, Cloth});
		Fighter->CreateDynamicMaterial();
		UMaterialInstanceDynamic* Own = Cast<UMaterialInstanceDynamic>(Mesh->GetMaterial(0));
		ASSERT_NE(Own, nullptr);
		// A look is shown and taken off again, as a crowd control does.
		Fighter->ShowMesmerizedMaterial(Use % 2 == 0 ? EMesmerizedState::Flame : EMesmerizedState::Freeze, Use % 2 == 0 ? FlamePath : FreezePath);
		EXPECT_NE(Mesh->GetMaterial(0), Own);
		Fighter->ShowMesmerizedMaterial(EMesmerizedState::None, FString());
		EXPECT_EQ(Mesh->GetMaterial(0), Own);
		EXPECT_EQ(Mesh->GetMaterial(1), Cloth);

		const TWeakObjectPtr<UMaterialInstanceDynamic> Made(Own);
		Fighter->ReturnToPool();
		Harness.RunFrames(1);
		EXPECT_FALSE(Made.IsValid());
		if (AfterFirstUse < 0)
		{
			AfterFirstUse = LiveDynamics();
		}
		EXPECT_EQ(LiveDynamics(), AfterFirstUse) << "after use " << Use;
	}
}
