// Names of parameterised test cases made from their descriptions.
#pragma once

#include <cctype>
#include <string>

namespace AwTest
{
	// "remove self" -> "RemoveSelf": the letters and digits of a description, each word capitalised.
	inline std::string CaseName(const char* Text)
	{
		std::string Out;
		bool bUpper = true;
		for (const char* C = Text; *C; ++C)
		{
			if (std::isalnum(static_cast<unsigned char>(*C)))
			{
				Out += bUpper ? char(std::toupper(static_cast<unsigned char>(*C))) : *C;
				bUpper = false;
			}
			else
			{
				bUpper = true;
			}
		}
		return Out;
	}
}
