/*
 * Three static helpers that share no state with one another: names for integers, built on first
 * request and then served from one map; the next midnight for a time; and an object looked up by
 * name in another object's reflected fields.
 */
#include "Ashenwarden/Core/QVUtil.h"

#include "Engine/Object/Reflection.h"
#include "Engine/UMG/UserWidget.h"

namespace
{
	TMap<int32, FName>& NameToIntCache()
	{
		static TMap<int32, FName> Cache;
		return Cache;
	}
}

FName UQVUtil::GetNameToInt(int32 Value)
{
	TMap<int32, FName>& Cache = NameToIntCache();
	if (const FName* Found = Cache.Find(Value))
	{
		return *Found;
	}
	const FName Name(FString::FromInt(Value));
	Cache.Add(Value, Name);
	return Name;
}

int32 UQVUtil::GetNameToIntCacheNum()
{
	return NameToIntCache().Num();
}

FDateTime UQVUtil::Calc_DailyResetTime(const FDateTime& Time)
{
	// A tick is 100 ns, so dividing and multiplying by a day's worth cuts a time down to its
	// midnight: 10:00 today becomes 00:00 today, which is earlier, so the result is 00:00
	// tomorrow.
	constexpr int64 TicksPerDay = 864000000000LL;
	const FTimespan ResetOffset(0);
	if (Time.GetTicks() == 0)
	{
		return Time;
	}
	const FDateTime TodayReset = FDateTime(Time.GetTicks() / TicksPerDay * TicksPerDay) + ResetOffset;
	return Time <= TodayReset ? TodayReset : TodayReset + FTimespan(TicksPerDay);
}

namespace
{
	void VisitReflectedObject(void* Instance, FReflectedFieldVisitor& Visitor)
	{
		static_cast<UObject*>(Instance)->VisitReflectedFields(Visitor);
	}
}

UObject* UQVUtil::GetBlueprintVariable(UObject* Object, const FString& Name)
{
	if (!Object)
	{
		return nullptr;
	}
	const AwReflection::FFoundField Field = AwReflection::FindField(Object, &VisitReflectedObject, Name);
	if (Field.Ptr && Field.Type)
	{
		// A field found under the name settles the answer: if it holds no object the result is
		// null, and the widget's animations are not searched.
		return Field.Type->Kind == EReflectedKind::Object && Field.Type->GetObject ? Field.Type->GetObject(Field.Ptr) : nullptr;
	}
	const UUserWidget* Widget = Cast<UUserWidget>(Object);
	return Widget ? Widget->FindAnimation(FName(Name)) : nullptr;
}
