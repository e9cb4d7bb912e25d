#pragma once
// The material store screen's rules without a window: its tree, the farm's store settings and
// their save, the refusal to stop booking consumption by purchase, the user's saved movement
// filter (emrFiltroMovMaterial) with its caption, and the guards of Alterar and Excluir.
#include <QDate>
#include <QList>
#include <QString>

class TvdConnection;

// Tree items of the store screen ("name#id" lines).
namespace ItemAlmoxarifado {
constexpr int Compra = 1, Venda = 2, Acerto = 3, Configuracao = 21;
}
namespace GrupoAlmoxarifado {
constexpr int Material = 0, Configuracoes = 1;
}
struct TItemAlmoxarifado {
    QString caption;  // untranslated
    QString pagina;
    int id = 0;
    QString Linha() const { return pagina + QLatin1Char('#') + QString::number(id); }
};
// The items of a bar group: the sale only for a farm that sells material, the adjustment not
// for the integrator Pollenta.
QList<TItemAlmoxarifado> ItensAlmoxarifado(int grupo, bool vendeMaterial, const QString& integradora);
// The record form of an item ("" for the configuration).
QString FormularioAlmoxarifado(int item, bool consumoPelaCompra);

// The store settings of a farm.
struct TConfigAlmoxarifado {
    bool vendeMaterial = false;
    bool consumoPelaCompra = false;
    bool temPercentual = false;  // the farm's 'M' row of emrPercentualVenda exists
    double percentual = 0;
    bool ultimaCompra = true;  // cost by the last purchase ('C'), else the weighted average ('U')
};
TConfigAlmoxarifado LeConfigAlmoxarifado(TvdConnection& conexao, const QString& cdEmpresa);
// emrEmpresa, the 'M' row when present and, when the consumption option was clicked, one
// change-log row "flConsumoMaterialPelaCompra=S|N"; one transaction.
void GravaConfigAlmoxarifado(TvdConnection& conexao, const QString& cdEmpresa, const QString& cdUsuario,
                             const TConfigAlmoxarifado& c, bool consumoMudou);
// True when no lot still open in the phases concerned ('4','5','6' on a 'T' farm, '3','4'
// otherwise) carries a consumption booked by a purchase.
bool PodeDesligarConsumoMaterial(TvdConnection& conexao, const QString& cdEmpresa, const QString& flSPS);
inline const QString MsgConsumoMaterialEmLotes = QStringLiteral(
    "Há lotes na granja onde você começou a lançar o consumo de Material a partir da compra. Por esse motivo, você não "
    "poderá mudar essa configuração agora.\r\rRegistre as saídas dos leitões desses lotes para poder fazer essa modificação.");

// The user's saved movement filter.
struct TFiltroMovMaterial {
    QString dias;  // blank: none
    QDate inicial, final;
    QString cdMaterial, cdEntidade, cdLote;  // blank: none
};
// The farm's and user's row, created (key from its generator) when missing.
TFiltroMovMaterial LeFiltroMovMaterial(TvdConnection& conexao, const QString& cdEmpresa, const QString& cdUsuario);
void GravaFiltroMovMaterial(TvdConnection& conexao, const QString& cdEmpresa, const QString& cdUsuario, const TFiltroMovMaterial& f);
// Only the material, entity and lot codes of the row (the filter dialog writes the period).
void GravaCodigosFiltroMovMaterial(TvdConnection& conexao, const QString& cdEmpresa, const QString& cdUsuario,
                                   const TFiltroMovMaterial& f);
void LimpaFiltroMovMaterial(TvdConnection& conexao, const QString& cdEmpresa, const QString& cdUsuario);
// The filter caption: the period text, then "  -  Material: name" and the entity (purchases
// "Fornecedor", sales "Cliente", adjustments none) and lot parts; without a period the first
// part loses its leading separator.
QString TextoFiltroAlmoxarifado(TvdConnection& conexao, const QString& textoPeriodo, const TFiltroMovMaterial& f, int item);

// The refusal of Alterar (alterar true) or Excluir of a purchase or a sale row; empty when
// allowed. nmEntidade is the row's partner name as the list shows it.
QString GuardaCompraMaterial(TvdConnection& conexao, const QString& cdLancamento, const QString& cdGranja,
                             const QString& nmEntidade, bool consumoPelaCompra, bool alterar);
QString GuardaVendaMaterial(TvdConnection& conexao, const QString& cdLancamento, bool alterar);
