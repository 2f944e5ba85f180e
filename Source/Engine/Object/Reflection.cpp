#include "Engine/Object/Reflection.h"

#include <vector>

namespace AwReflection
{
	namespace
	{
		struct FCollect final : FReflectedFieldVisitor
		{
			std::vector<std::pair<const char*, std::pair<void*, const FTypeInfo*>>> Fields;
			void Visit(const char* Name, void* Field, const FTypeInfo& Type) override { Fields.push_back({Name, {Field, &Type}}); }
		};
	}

	FFoundField FindField(void* Instance, void (*Visit)(void*, FReflectedFieldVisitor&), const FString& Name)
	{
		FCollect Collect;
		Visit(Instance, Collect);
		for (const auto& F : Collect.Fields)
		{
			if (FString(F.first) == Name)
			{
				return FFoundField{F.second.first, F.second.second};
			}
		}
		return FFoundField{};
	}

	void CopyFields(void* Dst, const void* Src, void (*Visit)(void*, FReflectedFieldVisitor&))
	{
		FCollect To;
		FCollect From;
		Visit(Dst, To);
		Visit(const_cast<void*>(Src), From);
		const size_t N = std::min(To.Fields.size(), From.Fields.size());
		for (size_t i = 0; i < N; ++i)
		{
			const FTypeInfo* Type = To.Fields[i].second.second;
			if (Type == From.Fields[i].second.second && Type->Copy)
			{
				Type->Copy(To.Fields[i].second.first, From.Fields[i].second.first);
			}
		}
	}
}
