#pragma once
// Value ranges: the death-age intervals of a phase (no two may share a day) and the
// configured ranges that reports group a value by (nested IIF expressions).
#include <QList>
#include <QString>
#include <QStringList>

class TvdConnection;

namespace ListaSQL {

// Two closed day intervals share at least one day. Also true when one holds the other.
bool IntervalosSobrepoem(int inicio1, int fim1, int inicio2, int fim2);

struct TIntervaloMorte {
    int codigo = 0;
    int fase = 0;
    int diasInicial = 0;
    int diasFinal = 0;
};
// True when [inicio, fim] meets no interval of the phase other than `codigoAlterado`
// (0: a new interval). The answer of ExisteIntervaloMorteSobreposto.
bool IntervaloMorteLivre(const QList<TIntervaloMorte>& existentes, int codigoAlterado, int fase, int inicio, int fim);
QStringList SQLExisteIntervaloMorteSobreposto(const QString& intervalo, const QString& fase, int inicio, int fim);
// True when no other interval of the phase shares a day with [inicio, fim]; the screen
// refuses the values otherwise.
bool ExisteIntervaloMorteSobreposto(TvdConnection& conexao, const QString& intervalo, const QString& fase, int inicio, int fim);
QString MensagemIntervaloMorteSobreposto();

// One row of evdConfigIntervalo: bounds as numbers and as the field's own text.
struct TFaixaIntervalo {
    QString codigo;
    double inicial = 0;
    double final_ = 0;
    QString textoInicial;
    QString textoFinal;
    QString descricao;
};
// Appends to the code and label expressions one IIF per range, in order, ending in the
// code and label for no range.
void MontaSQLIntervalos(const QList<TFaixaIntervalo>& faixas, const QString& expressao, const QString& codigoSemFaixa,
                        const QString& rotuloSemFaixa, QString& exprCodigo, QString& exprRotulo);
// As above with the bounds' own texts and labels "<= b", "a a b" (translated), ">= a";
// no range: 999 and "Não Identificado".
void MontaSQLIntervalosResumido(const QList<TFaixaIntervalo>& faixas, const QString& expressao, QString& exprCodigo,
                                QString& exprRotulo);
QStringList SQLConfigIntervalo(const QString& tipo);
QList<TFaixaIntervalo> LeFaixasIntervalo(TvdConnection& conexao, const QString& tipo);
void GetSQLIntervalos(TvdConnection& conexao, const QString& tipo, const QString& codigoSemFaixa, const QString& rotuloSemFaixa,
                      QString& exprCodigo, QString& exprRotulo, const QString& expressao);
void GetSQLIntervalosResumido(TvdConnection& conexao, const QString& tipo, QString& exprCodigo, QString& exprRotulo,
                              const QString& expressao);

}  // namespace ListaSQL
