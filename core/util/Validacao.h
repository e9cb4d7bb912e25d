#pragma once
// The standard checks of periods, ranges and dates on entry and filter forms.
// Each check has a decision function with no window, and a Valida... routine that
// shows the error, puts the focus back on the offending control and stops the
// operation with EAbortSilencioso.
#include <QDate>
#include <QString>
#include <functional>

class QWidget;

// What puts the focus back on the refused control (and clears an edit when `limpa`): the
// window library (core/widgets) installs it when it loads, so these checks link no widgets.
using TFocoRecusa = std::function<void(QWidget* controle, bool limpa)>;
void DefineFocoRecusa(TFocoRecusa foco);

// Both dates set and the start after the end.
bool PeriodoInvertido(const QDate& inicio, const QDate& fim);
// More than 365 days apart (366 when either date lies in a leap year).
bool PeriodoExcedeUmAno(const QDate& inicio, const QDate& fim);
// Both values above 0 and the maximum below the minimum.
bool FaixaValoresInvertida(double minimo, double maximo);
// The date is after the reference date; `mensagem` then says so.
bool DataMaiorReferencia(const QDate& data, QString& mensagem);
// The date is after the reference date plus `dias`; `mensagem` then says so.
bool DataAlemTolerancia(const QDate& data, int dias, QString& mensagem);

// Each answers false when the check passes; otherwise shows the error and throws EAbortSilencioso.
bool ValidaPeriodoDatas(const QDate& inicio, const QDate& fim, QWidget* editInicio);
bool ValidaPeriodo(const QDate& inicio, const QDate& fim);
bool ValidaPeriodoUmAno(const QDate& inicio, const QDate& fim, QWidget* editInicio);
bool ValidaFaixaValores(double minimo, double maximo, QWidget* editMinimo = nullptr);
// True when the date is after the reference date; the error is shown when `mostra`.
bool VerificaDataMaiorReferencia(QString& mensagem, bool mostra, const QDate& data);
// A future date: error, the edit focused and cleared, abort.
void ValidaDataFutura(const QDate& data, QWidget* edit);
void ValidaDataTolerancia(const QDate& data, int dias, QWidget* edit);
