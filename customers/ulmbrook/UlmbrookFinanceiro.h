#pragma once
// The cooperative's financial entries of the farm (ecusUlmbrookFinanceiro), without a window: the
// list the finance screen and the financial reports share, the saved filter per farm and user,
// the sign rule of a typed entry, its checks and writes. Entries imported from the cooperative's
// file ('S' in flImportaUlmbrook) stay as the cooperative sent them.
#include <QChar>
#include <QDate>
#include <QString>
#include <QStringList>

class TvdConnection;
class TvdQuery;

// The list's order when the caller gives none.
inline const QString kOrdemLancamentosUlmbrook = QStringLiteral("F.dtLancamento DESC, F.nuNota");
// The orders a caller may give (an ORDER BY is never a caller's free text): the list's, the
// reports window's (group account, account, product, date) and the listing's by date or account.
const QStringList& OrdensLancamentosUlmbrook();

// The farm's entries with their account, group and entity: quantity, value and volume of debit
// accounts ('D') with their sign inverted, so normal entries list positive. The account type,
// account and entity only when given; the dates only when valid; origin "I" imported only, "N"
// typed only (NULL counts as typed), anything else all. Raises for an order not in the list.
QStringList SQLLancamentosFinanceiros(const QString& tipoConta, const QString& conta, const QString& ordem, const QDate& inicio,
                                      const QDate& fim, const QString& origem, const QString& entidade);
void AbreLancamentosFinanceiros(TvdQuery& query, const QString& tipoConta, const QString& conta, const QString& ordem,
                                const QDate& inicio, const QDate& fim, const QString& origem, const QString& entidade);

// The accounts of a type ('D' debit, 'R' credit) by code.
QStringList SQLContasTipoUlmbrook(QChar tipo);

// ---- the saved filter ---------------------------------------------------------------------------

inline const QString kTabelaFiltroFinanceiroUlmbrook = QStringLiteral("ecusUlmbrookFiltroFinanceiro");
inline const QString kChaveFiltroFinanceiroUlmbrook = QStringLiteral("cdFiltroFinanceiro");

struct TFiltroFinanceiroUlmbrook {
    QString dias;  // the last N days ("" when none)
    QDate inicial, final;  // the window (invalid when not set)
    QString conta, entidade;  // "" when not filtered
};

// The farm's and user's row, inserted first when there is none (its key from the generator).
TFiltroFinanceiroUlmbrook GaranteFiltroFinanceiroUlmbrook(TvdConnection& conexao, const QString& empresa, const QString& usuario);
// The row as the query holds it.
TFiltroFinanceiroUlmbrook FiltroFinanceiroDaLinha(const TvdQuery& linha);
// The account and the entity of the row (the period is the period dialog's).
void GravaContaEntidadeFiltroUlmbrook(TvdConnection& conexao, const QString& empresa, const QString& usuario, const QString& conta,
                                      const QString& entidade);
// The five fields of the row NULL.
void LimpaFiltroFinanceiroUlmbrook(TvdConnection& conexao, const QString& empresa, const QString& usuario);
// The window the list reads: with days, today minus the days to today; otherwise the dates.
void PeriodoFiltroFinanceiroUlmbrook(const TFiltroFinanceiroUlmbrook& f, const QDate& hoje, QDate& inicio, QDate& fim);

// ---- a typed entry --------------------------------------------------------------------------------

inline const QString kMsgAlterarImportadoUlmbrook = QStringLiteral(
    "Esse lançamento financeiro foi gerado automaticamente pela importação dos dados da Trialis. Não é possível alterá-lo.");
inline const QString kMsgExcluirImportadoUlmbrook = QStringLiteral(
    "Esse lançamento financeiro foi gerado automaticamente pela importação dos dados da Trialis. Não é possível excluí-lo.");

struct TLancamentoUlmbrook {
    QDate data;
    QString conta;
    QString produto;
    double valor = 0;  // magnitude
    bool temQuantidade = false;
    double quantidade = 0;  // magnitude
    bool estorno = false;
    QString entidade;
    QString nota, serie, obs;
};

// The stored value of a typed magnitude: negated for a reversal, negated again outside a
// credit account ('R'). A normal expense is stored negative, a normal revenue positive.
double ValorGravadoUlmbrook(double magnitude, bool estorno, QChar tipoConta);
// The refusal of a text longer than its column (product and note 100, invoice and series 10),
// with the field's caption; empty when every text fits.
QString VerificaTextosLancamentoUlmbrook(const TLancamentoUlmbrook& l);
// Insert ('I' under `chave`, or a key from the generator when it is empty; the key returned) or
// alteration ('A' of `chave`) of a typed entry of the farm; the import flag and the volume stay
// NULL. A text longer than its column raises its refusal before anything is written.
QString GravaLancamentoUlmbrook(TvdConnection& conexao, QChar modo, QChar tipoConta, const QString& chave, const QString& empresa,
                                const TLancamentoUlmbrook& l, const QDate& hoje);
