// Fuzzes reading animation and AI assets: any bytes as the file of a montage, a skeletal mesh, a
// behaviour tree and a blackboard, read by the asset loader. What loads is used: the montage plays on an anim
// instance for up to ten seconds with section jumps, links and rate changes; the blackboard backs
// a component whose every key is written, read, copied and compared; the tree runs on a brain
// (with its own blackboard, or the fixed one its seeds name) for two seconds with pauses and key
// changes; the mesh goes on a mesh component whose sockets, bounds and material slots are read. Nothing
// may crash, divide by zero or hang.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Engine/AIModule/BTBuiltinNodes.h"
#include "Engine/AIModule/BehaviorTree.h"
#include "Engine/AIModule/Blackboard.h"
#include "Engine/Animation/AnimInstance.h"
#include "Engine/Animation/AnimMontage.h"
#include "Engine/Character/SkeletalMeshComponent.h"
#include "FuzzScratchContent.h"
#include "Engine/Config/Paths.h"
#include "Engine/Framework/SoftObjectPtr.h"

namespace
{
	// The blackboard the seed trees name (the sample characters' keys plus one of every other type).
	const char* const FixedBlackboard = R"({"Class": "BlackboardData", "Keys": [
		{"EntryName": "FirstSpawnWait", "KeyType": "Float"}, {"EntryName": "Target", "KeyType": "Object"},
		{"EntryName": "EnemyPresent", "KeyType": "Object"}, {"EntryName": "AttackRange", "KeyType": "Float"},
		{"EntryName": "Flag", "KeyType": "Bool"}, {"EntryName": "Count", "KeyType": "Int"},
		{"EntryName": "Goal", "KeyType": "Vector"}, {"EntryName": "Label", "KeyType": "Name"}]})";

	const AwFuzz::FScratchContent& Content()
	{
		static const AwFuzz::FScratchContent Scratch("aw_fuzz_assetread_");
		return Scratch;
	}

	bool Setup()
	{
		Content();
		const std::string Fixed(FixedBlackboard);
		for (const char* Path : {"Fuzz/BB_Fixed.json", "Tavik/AI/BB_Character.json"})
		{
			Content().Write(Path, reinterpret_cast<const uint8_t*>(Fixed.data()), Fixed.size());
		}
		return true;
	}

	// A small deterministic choice from the input, so that runs repeat.
	uint32 Mix(const uint8_t* Data, size_t Size, uint32 Salt)
	{
		uint32 H = 2166136261u ^ Salt;
		for (size_t I = 0; I < Size && I < 64; ++I)
		{
			H = (H ^ Data[I]) * 16777619u;
		}
		return H;
	}

	void PlayMontage(UAnimMontage& Montage, uint32 Choice)
	{
		UAnimInstance* Anim = NewObject<UAnimInstance>();
		const float Rates[] = {1.0f, 0.5f, 2.0f, 0.0f, -1.0f, 1e-6f, 1e6f};
		Anim->Montage_Play(&Montage, Rates[Choice % 7]);
		const int32 NumSections = Montage.GetNumSections();
		for (int32 Frame = 0; Frame < 640 && Anim->IsAnyMontagePlaying(); ++Frame)
		{
			if (NumSections > 0 && Frame % 40 == 39)
			{
				const int32 Section = int32((Choice >> 3) + uint32(Frame)) % NumSections;
				if (Choice & 1)
				{
					Anim->Montage_JumpToSection(Montage.GetSectionName(Section));
				}
				else
				{
					Anim->Montage_SetNextSection(Anim->Montage_GetCurrentSection(), Montage.GetSectionName(Section));
				}
			}
			if (Frame == 200)
			{
				Anim->Montage_SetPlayRate(&Montage, Rates[(Choice >> 5) % 7]);
			}
			Anim->Tick(1.0f / 64.0f);
		}
		Anim->StopAllMontages(0.0f);
		Anim->MarkAsGarbage();
	}

	void WriteEveryKey(UBlackboardComponent& Board, UObject* AnyObject, int32 Step)
	{
		const UBlackboardData* Asset = Board.GetBlackboardAsset();
		if (!Asset)
		{
			return;
		}
		for (const FBlackboardEntry& Key : Asset->GetAllKeys())
		{
			const bool bSet = (Step + Key.EntryName.ToString().Len()) % 2 == 0;
			switch (Key.KeyType)
			{
			case EBlackboardKeyType::Object: Board.SetValueAsObject(Key.EntryName, bSet ? AnyObject : nullptr); break;
			case EBlackboardKeyType::Class: Board.SetValueAsClass(Key.EntryName, bSet ? UObject::StaticClass() : nullptr); break;
			case EBlackboardKeyType::Bool: Board.SetValueAsBool(Key.EntryName, bSet); break;
			case EBlackboardKeyType::Int: Board.SetValueAsInt(Key.EntryName, Step); break;
			case EBlackboardKeyType::Float: Board.SetValueAsFloat(Key.EntryName, float(Step) * 0.5f); break;
			case EBlackboardKeyType::Enum: Board.SetValueAsEnum(Key.EntryName, uint8(Step)); break;
			case EBlackboardKeyType::Name: Board.SetValueAsName(Key.EntryName, bSet ? FName(TEXT("A")) : FName()); break;
			case EBlackboardKeyType::String: Board.SetValueAsString(Key.EntryName, bSet ? TEXT("a") : TEXT("")); break;
			case EBlackboardKeyType::Vector: Board.SetValueAsVector(Key.EntryName, FVector(Step, 0, 0)); break;
			case EBlackboardKeyType::Rotator: Board.SetValueAsRotator(Key.EntryName, FRotator(0, Step, 0)); break;
			}
			if (!bSet)
			{
				Board.ClearValue(Key.EntryName);
			}
		}
	}

	void UseBlackboard(UBlackboardData& Asset)
	{
		UBlackboardComponent* Board = NewObject<UBlackboardComponent>();
		Board->InitializeBlackboard(Asset);
		WriteEveryKey(*Board, Board, 0);
		WriteEveryKey(*Board, Board, 1);
		const int32 Num = Board->GetNumKeys();
		for (int32 A = 0; A < Num && A < 16; ++A)
		{
			for (int32 B = 0; B < Num && B < 16; ++B)
			{
				const FBlackboard::FKey KeyA = FBlackboard::FKey(A);
				const FBlackboard::FKey KeyB = FBlackboard::FKey(B);
				(void)Board->CompareKeyValues(Asset.GetKey(KeyA)->KeyType, KeyA, KeyB);
				(void)Board->CopyKeyValue(KeyA, KeyB);
			}
		}
		Board->MarkAsGarbage();
	}

	void RunTree(UBehaviorTree& Tree, uint32 Choice)
	{
		UBehaviorTreeComponent* Brain = NewObject<UBehaviorTreeComponent>();
		Brain->SetRandomSeed(int32(Choice & 0xffff));
		UBlackboardComponent* Board = nullptr;
		if (UBlackboardData* Asset = Tree.GetBlackboardAsset())
		{
			Board = NewObject<UBlackboardComponent>();
			Board->InitializeBlackboard(*Asset);
			Brain->CacheBlackboardComponent(Board);
		}
		if (Brain->StartTree(Tree))
		{
			for (int32 Frame = 0; Frame < 128; ++Frame)
			{
				if (Board && Frame % 16 == 7)
				{
					WriteEveryKey(*Board, Brain, Frame / 16 + int32(Choice));
				}
				if (Frame == 40)
				{
					Brain->PauseLogic(TEXT("fuzz"));
				}
				if (Frame == 48)
				{
					Brain->ResumeLogic(TEXT("fuzz"));
				}
				if (Frame == 90 && (Choice & 2))
				{
					Brain->RestartTree();
				}
				Brain->TickTree(1.0f / 64.0f);
				(void)Brain->DescribeActiveBranch();
			}
			Brain->StopTree(EBTStopMode::Forced);
		}
		Brain->MarkAsGarbage();
		if (Board)
		{
			Board->MarkAsGarbage();
		}
	}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	static const bool bReady = Setup();
	(void)bReady;
	AwObjectAssets::UnloadAll();
	FObjectSystem::CollectGarbage();
	Content().Write("Fuzz/AM_Fuzz.json", Data, Size);
	Content().Write("Fuzz/BT_Fuzz.json", Data, Size);
	Content().Write("Fuzz/BB_Fuzz.json", Data, Size);
	Content().Write("Fuzz/SK_Fuzz.json", Data, Size);
	const uint32 Choice = Mix(Data, Size, 0x5eed);

	if (UAnimMontage* Montage = LoadObject<UAnimMontage>(nullptr, TEXT("/Game/Fuzz/AM_Fuzz.AM_Fuzz")))
	{
		PlayMontage(*Montage, Choice);
	}
	if (USkeletalMesh* Mesh = LoadObject<USkeletalMesh>(nullptr, TEXT("/Game/Fuzz/SK_Fuzz.SK_Fuzz")))
	{
		USkeletalMeshComponent* MeshComp = NewObject<USkeletalMeshComponent>();
		MeshComp->SetSkeletalMesh(Mesh, true);
		for (const FName& Socket : MeshComp->GetAllSocketNames())
		{
			FVector Location;
			FRotator Rotation;
			(void)MeshComp->GetLocalSocketFrame(Socket, Location, Rotation);
		}
		(void)MeshComp->GetBounds();
		for (int32 Slot = 0; Slot < MeshComp->GetNumMaterials(); ++Slot)
		{
			(void)MeshComp->GetMaterial(Slot);
		}
		MeshComp->MarkAsGarbage();
	}
	if (UBlackboardData* Board = LoadObject<UBlackboardData>(nullptr, TEXT("/Game/Fuzz/BB_Fuzz.BB_Fuzz")))
	{
		UseBlackboard(*Board);
	}
	if (UBehaviorTree* Tree = LoadObject<UBehaviorTree>(nullptr, TEXT("/Game/Fuzz/BT_Fuzz.BT_Fuzz")))
	{
		RunTree(*Tree, Choice);
	}
	AwObjectAssets::UnloadAll();
	FObjectSystem::CollectGarbage();
	return 0;
}
