#pragma once

class CalculateHost;

// Reads N from the host's entry and shows N! by both methods. Ends in one of
// three ways: the message "Введите значение!" for an empty entry; an
// EConvertError or EIntOverflow thrown before either result is touched; or
// both results shown, the recursive one set before the iterative one is
// computed.
void Calculate(CalculateHost &host);
