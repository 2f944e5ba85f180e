/*
 * Turns a soul summon's answer into cards and rolls random soul ids from local chance data. Init
 * fills the percent tables that the rolls read, so it has to come before them. An answer is stored
 * in ItemIDs_ and goes on to MakeSoul, where the soul controller makes or re-points the records.
 */
#include "Ashenwarden/UI/Controller/Ctrl_SummonSoul.h"

#include "Ashenwarden/Core/QVMathUtil.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_Soul.h"

namespace
{
	UCtrl_Soul* Souls()
	{
		const UClientDataManager* Client = UClientDataManager::_Instance.Get();
		return Client ? Client->CtrlSoul.Get() : nullptr;
	}
}

void UCtrl_SummonSoul::Init()
{
	if (LevelPercents.IsEmpty())
	{
		Init_LevelPercent(25.0f, 25.0f, 25.0f, 25.0f);
		MinGrade = 1;
		MaxGrade = 7;
	}
	if (GradePercents_.IsEmpty())
	{
		TotalGradePercent_ = 92.0f;
		// The entries are running sums, 92, 99.2 and 100, and entry i stands for grade MinGrade +
		// i, so grades 1 to 3 can be rolled.
		GradePercents_.Add(TotalGradePercent_);
		TotalGradePercent_ += 7.2f;
		GradePercents_.Add(TotalGradePercent_);
		TotalGradePercent_ += 0.8f;
		GradePercents_.Add(TotalGradePercent_);
	}
	MakeSoulCountIDs.SetNum(28);
}

int32 UCtrl_SummonSoul::GetRandomGrade()
{
	for (int32 i = 0; i < GradePercents_.Num(); ++i)
	{
		if (UQVMathUtil::BernoulliDistribution(GradePercents_[i] / 100.0f))
		{
			return MinGrade + i;
		}
	}
	return MinGrade;
}

int32 UCtrl_SummonSoul::GetRandomID()
{
	const int32 Grade = GetRandomGrade();
	const int32 Level = GetRandomLevel();
	// The grade is the last digit and the level shifts the hundreds: grade 3 with level 2 gives
	// 2303.
	return 2100 + Grade + 100 * Level;
}

bool UCtrl_SummonSoul::IsKnownResultID(int32 ID) const
{
	const UCtrl_Soul* Ctrl = Souls();
	return Ctrl && Ctrl->GetDataSoul(ID);
}

void UCtrl_SummonSoul::resp_MakeSummonEquip(const TMap<int32, int32>& ItemIDs, int32 Count)
{
	// MakeSoul reads ItemIDs_, so the answer is copied there first, unless the caller passed that
	// very map.
	if (&ItemIDs != &ItemIDs_)
	{
		ItemIDs_ = ItemIDs;
	}
	MakeSoul(Count);
}

void UCtrl_SummonSoul::MakeSoul(int32 Count)
{
	UCtrl_Soul* Ctrl = Souls();
	if (!Ctrl)
	{
		// No controller means no new cards, and the previous answer's must not stay on show.
		ReleaseRecords(DataSouls_);
		return;
	}
	MakeCards(DataSouls_, Count, [Ctrl](int32 ID) { return Ctrl->MakeSoulFromID(ID); },
		[Ctrl](UData_Soul* Record, int32 ID) { Ctrl->MakeSoulFromID(Record, ID); }, [Ctrl](int32 ID) { return Ctrl->GetDataSoul(ID) != nullptr; });
}
