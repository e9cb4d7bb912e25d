#pragma once
// The finance reports without a window: the rows of the payables/receivables listing and of
// the cash book, and the callbacks their templates name (situation, totals without the minus
// sign, the general total in red within parentheses, the kg-of-pig valuation note and header,
// the note numbers drawn as links on screen).
#include "reportengine/ConjuntoDados.h"

#include <QDate>
#include <QString>
#include <memory>

class TRelatorio;
class TvdConnection;

inline const QString MsgContaFinanceiraRelatorio = QStringLiteral("Ao menos uma conta financeira deve ser marcada para o relatório.");
inline const QString kTextoPrecoKgSuino =
    QStringLiteral("*  Valor baseado no preço do kg do suíno definido na emissão do relatório: R$ ");
// The click action of a note number in the preview.
inline const QString kAcaoNotaRelatorio = QStringLiteral("eventoNotaDrawCommandClick");

struct TParametrosRelMovFinanceira {
    QString conta;  // empty: all
    int ordem = 0;  // 0 date, 1 entity, 2 origin, 3 income first then date
    double precoKg = 0;
    bool incluiNota = false;
    bool quitadas = false, abertasNaoAtrasadas = false, abertasAtrasadas = false;
    QString tipo;  // "E", "S" or empty for both
    QString entidade;
    QDate inicio, fim;
};

// The rows of the report, as the SQL object's report query gives them.
std::shared_ptr<const IConjuntoDados> ConsultaRelMovFinanceira(TvdConnection& conexao, const TParametrosRelMovFinanceira& p);

// What the callbacks learn while the report prints: a row valued in kg, a debt in kg.
struct TMarcasRelMovFinanceira {
    bool precoKg = false;
    bool dividaKg = false;
};

struct TEventosRelMovFinanceira {
    bool tela = false;  // the report screen (else the listing filter)
    QString tipo;       // "E", "S" or empty
    QString titulo, periodo, entidade;
    bool suino = false;
    QString precoDigitado;  // the price per kg as typed
    std::shared_ptr<TMarcasRelMovFinanceira> marcas = std::make_shared<TMarcasRelMovFinanceira>();
};

// "Contas a Pagar" (expense) or "Contas a Receber" (income).
QString TituloContasRelatorio(const QString& tipo);
// A text without its leading minus sign.
QString SemSinalRelatorio(QString texto);
// The general total: a negative amount within parentheses without the minus; red when negative.
QString TextoTotalGeral(const QString& texto, bool& negativo);

// Fills the named labels and binds every callback the finance templates name.
void LigaEventosRelMovFinanceira(TRelatorio& r, const TEventosRelMovFinanceira& e);
