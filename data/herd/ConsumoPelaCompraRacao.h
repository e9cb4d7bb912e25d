#pragma once
// The ration consumption a purchase generates on a farm that books its feed by purchase
// (emrEmpresa.flConsumoRacaoPelaCompra 'S'): one 'U' row of minus the bought quantity in
// efabLancamentoRacao, its origin the purchase ('C') row, generated ('S'). A ration sold to
// such a farm is consumed there the same way from the purchase the sale wrote for it. The
// rows go through the herd SQL object's feed-launch writers; run inside the saving transaction.
#include <QDate>
#include <QString>

class TvdConnection;
class TvdQuery;

// The farm consumes its rations when it buys them.
bool ConsumoRacaoPelaCompraGranja(TvdQuery& query, const QString& cdEmpresa);
// The phases the ration is used in on the farm ("4,5"); "-1" when none. The declassified
// piglets' code the farm's list always carries is no phase a ration is registered for.
QString FasesRacaoGranja(TvdConnection& conexao, const QString& cdRacao, const QString& cdEmpresa);

// Phase and lot of a generated consumption (empty when NULL).
struct TConsumoPelaCompra {
    QString cdFase, cdLote;
};
struct TDadosConsumoPelaCompra {
    QString cdCompra;   // the purchase row the consumption comes from
    QString cdEmpresa;  // the consuming farm
    QString cdRacao;
    QDate data;
    double quantidade = 0;  // as bought, positive
    TConsumoPelaCompra consumo;
};

// Any row of efabLancamentoRacao was generated from the purchase (an empty key answers false).
bool CompraTemConsumoGerado(TvdQuery& query, const QString& cdCompra);
// The generated consumption ('U') of the purchase; false when there is none.
bool ConsumoDaCompra(TvdQuery& query, const QString& cdCompra, TConsumoPelaCompra& consumo, QString* cdConsumo = nullptr);
// A new consumption of the purchase, its key the table's next one.
void InsereConsumoPelaCompra(TvdQuery& query, const TDadosConsumoPelaCompra& d);
// Rewrites the purchase's consumption; when there is none, inserts one only with `insereSeFaltar`.
void AtualizaConsumoPelaCompra(TvdQuery& query, const TDadosConsumoPelaCompra& d, bool insereSeFaltar);
// Every row generated from the purchase.
void ExcluiConsumoPelaCompra(TvdQuery& query, const QString& cdCompra);
// The buying farm's consumption of the ration a sale to it generated (through that farm's purchase).
void ExcluiConsumoOutraGranja(TvdQuery& query, const QString& cdVenda);

inline const QString MsgRacaoSemFase = QStringLiteral(
    "A ração \"%p\" não está cadastrada para uso em nenhuma Fase desata granja. Caso precise utilizá-la informe uma fase desta granja no "
    "cadastro da ração \"%p\"");
inline const QString MsgRacaoSemFaseIntegradora = QStringLiteral(
    "A ração \"%p\" não está cadastrada para uso em nenhuma fase desta granja. Caso precise utilizá-la informe uma fase da granja no "
    "cadastro da ração ou entre em contato com o Técnico da integração.");
