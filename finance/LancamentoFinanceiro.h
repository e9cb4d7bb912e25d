#pragma once
// A farm's own income and expense entries (evdMovFinanceira rows of no note) as the entry
// form saves them, without a window: the sign of the kind, the insert through the financial
// engine (one paid row in cash, the instalment plan otherwise), the alteration and the
// exclusion, each in one transaction; the accounts and lots the form offers, the salaries
// an account of the salary group fills in, and the account groups of the account form.
#include <QChar>
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

class TvdConnection;

// What the entry form holds.
struct TLancamentoFinanceiro {
    QChar tipo = QLatin1Char('S');  // 'E' income, 'S' expense
    QDate data;                     // invalid: NULL
    QString cdConta, cdEntidade, cdLote;  // empty: none
    QString obs;
    double valor = 0;    // as typed, without sign
    bool aVista = true;  // cash ('V') or instalments ('P'); kept as it is by an alteration
};

// +1 for income ("E"), -1 for anything else.
int SinalFinanceiro(QChar tipo);

// Mode I through the financial engine (document kind "L", no origin; the swine engine, which
// writes the lot, when `suino`): cash writes one paid row that is its own origin; instalments
// open the plan dialog, whose cancellation raises the silent abort and leaves nothing
// written. True when a plan was confirmed. `cdGravado` receives the key of the cash row.
bool IncluiLancamentoFinanceiro(TvdConnection& conexao, const TLancamentoFinanceiro& l, bool suino = true,
                                QString* cdGravado = nullptr);
// Mode A: account, entity, signed value, date, observation (and the lot when `comLote`) of the
// row; each empty one (a value not above 0) is written NULL. The form of payment stays.
void AlteraLancamentoFinanceiro(TvdConnection& conexao, const QString& cdMovFinanceira, const TLancamentoFinanceiro& l,
                                bool comLote);
void ExcluiLancamentoFinanceiro(TvdConnection& conexao, const QString& cdMovFinanceira);

// The account lookup of the entry form: the accounts of the kind by name; the swine form
// never offers the accounts 1 to 13, which other operations keep.
QStringList SQLContasLancamento(QChar tipo, bool suino);
// The lot situations the expense's lot lookup lists by the farm's production system
// ("4,F", "6,F", "3,4,5,6,F"); empty for a system without lots of its own.
QString SituacoesLoteFinanceiro(const QString& flSPS);
// The lot row shows for an expense on a farm of system C, H, T or U.
bool MostraLoteFinanceiro(const QString& flSPS, QChar tipo);

// The account group of the farm's salaries: "MÃO DE OBRA", the group of the seeded account "SALÁRIOS".
constexpr int kGrupoContaSalarios = 6;
// When the account belongs to the salary group: the farm's active employees' salaries with
// their charges (peEncargo %, 1% when not given); none when another group or nobody earns.
std::optional<double> SalariosContaFinanceira(TvdConnection& conexao, const QString& cdConta, const QString& cdEmpresa);

// The group list of the account form opened from a lookup: the groups of the kind with their
// kind's name ("Entrada"/"Saída") by name.
QStringList SQLGruposContaFinanceira(QChar tipo);
