#pragma once
// The cooperative's financial reports without a window: the filter line of the economic result,
// the value texts of its templates, and the callbacks the templates name, bound from what the
// window chose (title, period, entity, conversion, account).
#include <QString>

class TRelatorio;

// Choices of the economic result page, as its controls hold them.
struct TFiltroResultadoUlmbrook {
    QString ano;
    int periodo = 0;    // 0 Mensal, 1 Bimestral, 2 Trimestral, 3 Semestral
    int tipo = 0;       // 0 Analítico, 1 Sintético
    int conversao = 0;  // 0 none, 1 per weight, 2 per nursery piglet
    QString textoConversao;  // the factor as typed
};

// "FILTROS:    Ano: 2024 || Período: Mensal || Tipo de relatório: Analítico || Ajustado à 2,5 kg".
QString LinhaFiltroResultadoUlmbrook(const TFiltroResultadoUlmbrook& f);

// A value as the account columns print it: blank or "0" as " - "; otherwise "#,##0.00", a
// negative one as its absolute value in parentheses (`negativo` then true).
QString TextoValorContaUlmbrook(const QString& texto, double valor, bool& negativo);

struct TEventosRelFinanceiroUlmbrook {
    QString titulo, periodo, entidade;
    QString filtro;            // the filter line of the economic result
    bool convertido = false;   // a conversion was chosen
    bool contaEscolhida = false;  // the listing is of one account
    QChar tipoConta = QLatin1Char('D');  // the filter dialog's accounts
};

// The labels "Titulo", "Periodo" and "lbEntidade" filled and every callback of the reports
// window's templates bound.
void LigaEventosRelFinanceiroUlmbrook(TRelatorio& r, const TEventosRelFinanceiroUlmbrook& e);
// The callbacks of the entry listing printed by the filter dialog.
void LigaEventosFiltroRelFinanceiroUlmbrook(TRelatorio& r, const TEventosRelFinanceiroUlmbrook& e);
