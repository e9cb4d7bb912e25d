#pragma once
// Purchase and sale notes (evdNota) as the note form saves them, without a window: the
// discount and interest arithmetic, the duplicate test, the write, the entity copied to the
// records that point to the note, the branch of an integrator's CNPJ, the note's financial
// rows deleted with it and the records that keep a note from being deleted.
#include <QChar>
#include <QDate>
#include <QString>
#include <QStringList>

class TvdConnection;

// What the note form saves.
struct TNota {
    QString nuNota;
    QDate dtNota;              // invalid: NULL
    double vlTotalNota = 0;
    QString cdEntidade;        // empty: NULL
    QChar flTipoPagamento = QLatin1Char('V');  // 'V' cash, 'P' instalments, 'X' left pending
    QString obs;
    QString flTipoNota;        // "E" sale, "S" purchase, empty: NULL
    double vlTotalAtual = 0;   // 0 when no discount or interest
};

// Discount or interest on the note total V.
enum class TAjusteNota { Nenhum, Desconto, Juro };
struct TCalculoAjuste {
    double valor = 0;       // D
    double percentual = 0;  // P
    double final = 0;       // F
    bool valido() const { return final > 0; }
};
// From the amount D (the total or the amount typed) or from the percentage P.
TCalculoAjuste AjustePorValor(double total, double valor, TAjusteNota ajuste);
TCalculoAjuste AjustePorPercentual(double total, double percentual, TAjusteNota ajuste);

// The value handed to the financial engine: the total (or the total after discount or
// interest), negative for a purchase.
double ValorFinanceiroNota(const TNota& n, TAjusteNota ajuste);

// Another note of the farm with the same number, date, total, entity and kind (a missing
// entity or kind matches nothing); cdNotaAtual "-1" in an insert.
bool NotaDuplicada(TvdConnection& conexao, const TNota& n, const QString& cdEmpresa, const QString& cdNotaAtual);
// 'I' inserts the note of the farm, 'A' rewrites it (farm and registration time stay).
void GravaNota(TvdConnection& conexao, QChar operacao, const QString& cdNota, const QString& cdEmpresa, const TNota& n);
// The note's new entity (empty: NULL) on every record that points to the note.
void PropagaEntidadeNota(TvdConnection& conexao, const QString& cdNota, const QString& cdEntidade);
// The branch literal of a CNPJ ('000' for a CPF, NULL when there is none).
QString FilialNota(const QString& cgcCpf);
void GravaSerieFilialNota(TvdConnection& conexao, const QString& cdNota, const QString& serie, const QString& filialLiteral);
// Forgets the note in the note centre's filter and deletes its entries and instalment plan.
void ExcluiFinanceiroNota(TvdConnection& conexao, const QString& cdNota);
// The records that keep a note from being deleted; the boar words are the farm's.
QStringList IntegridadeNota(const QString& reprodutoresPlural, const QString& reprodutorSingular);
