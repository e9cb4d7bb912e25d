#pragma once
// What the finance screen decides, without a window: the user's saved list filter (made on the
// first opening), the period it opens with, the period the list query gets, the situation pair
// of the filter dialog's option, the captions, the row colour, the refusal on a note's entry
// and the clearing of the saved filter.
#include <QDate>
#include <QString>

class TvdConnection;
class TvdQuery;

// The list's filter as the screen holds it.
struct TEstadoFiltroFinanceiro {
    QString flSituacao, flAtrasado;  // ("A","S") late, ("A","N") not late, ("F","") paid, ("","") all
    QString cdConta;
    bool incluiNota = false;
    QString cdNota;  // swine screen
    bool foraPendencia = false;  // flForaPendenciaSemInfo = 'S'
    QString diasAntes, diasDepois;  // as saved; empty when none
    QDate inicio, fim;  // the date window; invalid: open
};

// The row's values taken by the screen: the situation, the account, the notes, the note and
// the period (both day counts empty: the saved dates; otherwise today back and forward).
TEstadoFiltroFinanceiro EstadoDaLinhaFiltro(const TvdQuery& linha, const QDate& hoje);
// The farm's and user's row of evdFiltroMovFinanceira, inserted first (the table's next key)
// when there is none; the query is left on it.
void GaranteFiltroFinanceiro(TvdQuery& linha, const QString& cdEmpresa, const QString& cdUsuario);
// "Limpar filtro": dates, days, situation and account NULL, flForaPendenciaSemInfo 'N'; the
// swine screen also clears the note.
void LimpaFiltroFinanceiro(TvdConnection& conexao, const QString& cdEmpresa, const QString& cdUsuario, bool suino);

// The situation pair of "Mostrar as movimentações de": 0 late, 1 not late, 2 paid, else all.
void SituacaoDaOpcao(int item, QString& flSituacao, QString& flAtrasado);

// The period handed to the list query: with a filter, the window; a day count below 1, none;
// "Futuras" (day count 1), tomorrow on; otherwise the last days up to today.
void PeriodoEfetivoFinanceiro(bool temFiltro, int diasFiltro, const QDate& inicioJanela, const QDate& fimJanela,
                              const QDate& hoje, QDate& inicio, QDate& fim);
// The filter's day count of the "Futuras" button.
constexpr int kDiasFuturas = 1;

// "Contas em aberto, atrasadas", "Contas em aberto, não atrasadas", "Contas quitadas" or empty.
QString TextoSituacaoFinanceiro(const QString& flSituacao, const QString& flAtrasado);
// "Lançamentos entre a e b", "Lançamentos a partir de a", "Lançamentos até b" or empty.
QString TextoPeriodoLancamentos(const QDate& inicio, const QDate& fim);

enum class TCorLinhaFinanceiro { Normal, EmAberto, Atrasada };
// Open and due before today: late (red); open otherwise: blue; paid: the grid's black.
TCorLinhaFinanceiro CorLinhaFinanceiro(const QString& flSituacao, const QDate& dtMovimento, const QDate& hoje);

// The refusal to alter ('A') or delete ('E') an entry of a note (%p: the note's number).
QString MensagemLancamentoDaNota(QChar modo);

// "Cliente" (income, "E") or "Fornecedor" (expense).
QString NomeEntidadeFinanceiro(const QString& tipo);

inline const QString kTextoNotaGeralFinanceiro = QStringLiteral(
    "Os registros marcados com  *  só podem ser alterados através do cadastro da nota fiscal que os originou. No entanto, "
    "é aqui que você confirma o pagamento ou recebimento desse lançamento.");
