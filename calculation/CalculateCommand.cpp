#include "CalculateCommand.h"

#include "CalculateHost.h"
#include "Factorial.h"
#include "IntegerText.h"

void Calculate(CalculateHost &host)
{
    const std::string entry = host.EntryText();
    // Only the empty text is refused here; blanks go on to the conversion,
    // which reports them as not an integer.
    if (entry.empty()) {
        host.ShowPlainMessage("Введите значение!");
        return;
    }
    const std::int32_t n = StrToInt(entry);

    const std::int32_t recursive = FactorialRecursive(n);
    host.ShowRecursiveResult("n!=" + IntToStr(recursive) + " (рекурсия)");

    const std::int32_t iterative = FactorialIterative(n);
    host.ShowIterativeResult("n!=" + IntToStr(iterative));
}
