#include "finance/RelAlmoxarifado.h"

#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/herd/DataRelatorio.h"
#include "core/herd/Integradora.h"
#include "core/text/Traduz.h"
#include "core/util/MascaraNumero.h"
#include "data/herd/mrCustomSQL.h"
#include "reportengine/Relatorio.h"
#include "ui/reports/fvdRelBase2002.h"
#include "ui/controls/vdComum.h"
#include "ui/util/FormHelpers.h"

QList<TItemRelAlmoxarifado> ItensRelAlmoxarifado(bool vendeMaterial, const QString& integradora) {
    const QString listagens = QStringLiteral("Listagens"), gerenciais = QStringLiteral("Gerenciais");
    QList<TItemRelAlmoxarifado> r;
    r << TItemRelAlmoxarifado{listagens, QStringLiteral("Compra de Material"), QStringLiteral("TabSheet1"), RelAlmoxarifado::Compra};
    if (vendeMaterial)
        r << TItemRelAlmoxarifado{listagens, QStringLiteral("Venda de Material"), QStringLiteral("TabSheet1"), RelAlmoxarifado::Venda};
    r << TItemRelAlmoxarifado{listagens, QStringLiteral("Consumo de Material"), QStringLiteral("TabSheet1"), RelAlmoxarifado::Consumo};
    if (integradora.toUpper() != Integradoras::Pollenta.toUpper())
        r << TItemRelAlmoxarifado{listagens, QStringLiteral("Acerto de Estoque"), QStringLiteral("TabSheet2"), RelAlmoxarifado::Acerto};
    r << TItemRelAlmoxarifado{gerenciais, QStringLiteral("Estoque"), QStringLiteral("TabSheet1"), RelAlmoxarifado::Estoque};
    r << TItemRelAlmoxarifado{gerenciais, QStringLiteral("Movimentação de Material"), QStringLiteral("TabSheet1"),
                              RelAlmoxarifado::Movimentacao};
    return r;
}

QString PalavraRelAlmoxarifado(int id) {
    if (id == RelAlmoxarifado::Compra || id == RelAlmoxarifado::Venda) return QStringLiteral("Compra");
    if (id == RelAlmoxarifado::Consumo) return QStringLiteral("Consumo");
    return {};
}

QString ModeloRelAlmoxarifado(int id, bool porEntidade) {
    switch (id) {
    case RelAlmoxarifado::Compra:
    case RelAlmoxarifado::Venda:
    case RelAlmoxarifado::Consumo:
        return QStringLiteral("mrMaterial") + PalavraRelAlmoxarifado(id) +
               (porEntidade ? QStringLiteral("GroupFornecedor.rtm") : QStringLiteral("GroupMaterial.rtm"));
    case RelAlmoxarifado::Estoque: return QStringLiteral("mrMaterialEstoque.rtm");
    case RelAlmoxarifado::Movimentacao: return QStringLiteral("mrMovimentacao.rtm");
    case RelAlmoxarifado::Acerto: return QStringLiteral("mrAcertoEstoqueMaterial.rtm");
    default: return {};
    }
}

QDate DataEstoqueRelAlmoxarifado(const QDate& fim) { return fim.isValid() ? fim : HojePrograma(); }

bool RelatorioUsaEstoqueCusto(int id) { return id != RelAlmoxarifado::Acerto && id > 0 && id <= RelAlmoxarifado::Movimentacao; }

void RecalculaEstoqueCustoMateriais(TvdConnection& conexao) {
    TvdQuery q(&conexao);
    mrSQLFirebird.CalculaEstoqueCustoMaterial(q, {});
}

std::shared_ptr<const IConjuntoDados> ConsultaRelAlmoxarifado(TvdConnection& conexao, const TParametrosRelAlmoxarifado& p) {
    TvdQuery q(&conexao);
    const bool ativos = !p.inativos;
    switch (p.id) {
    case RelAlmoxarifado::Compra:
    case RelAlmoxarifado::Venda:
    case RelAlmoxarifado::Consumo: {
        const QString tipo = p.id == RelAlmoxarifado::Compra ? QStringLiteral("C") : p.id == RelAlmoxarifado::Venda ? QStringLiteral("V")
                                                                                                                   : QStringLiteral("U");
        mrSQLFirebird.AbreRelMovMaterial(q, tipo, p.inicio, p.fim, p.cdMaterial, p.cdEntidade, p.cdGranja, p.tipoParceiro,
                                         p.porEntidade ? QStringLiteral("E") : QStringLiteral("M"), ativos);
        break;
    }
    case RelAlmoxarifado::Estoque:
        mrSQLFirebird.AbreEstoqueMaterialData(q, p.cdMaterial, DataEstoqueRelAlmoxarifado(p.fim), QStringLiteral("nmMaterial"), ativos);
        break;
    case RelAlmoxarifado::Movimentacao: mrSQLFirebird.AbreEstoqueMateriais(q, 0, p.inicio, p.fim, ativos); break;
    case RelAlmoxarifado::Acerto:
        mrSQLFirebird.RetornaMovimentosMaterial(q, {}, p.inicio, p.fim, p.cdMaterial, {}, {}, QStringLiteral("A"), p.inativos);
        break;
    default: return std::make_shared<TConjuntoDadosMemoria>();
    }
    return ConjuntoDaConsulta(q);
}

QString TituloCallbackRelAlmoxarifado(int id) {
    switch (id) {
    case RelAlmoxarifado::Compra: return Traduz(QStringLiteral("Compra de Material"));
    case RelAlmoxarifado::Venda: return Traduz(QStringLiteral("Venda de Material"));
    case RelAlmoxarifado::Acerto: return Traduz(QStringLiteral("Acerto de Estoque"));
    default: return {};
    }
}

QString ColunaEntidadeRelAlmoxarifado(int id) {
    if (id == RelAlmoxarifado::Compra) return Traduz(QStringLiteral("Fornecedor"));
    if (id == RelAlmoxarifado::Venda) return Traduz(QStringLiteral("Comprador"));
    return {};
}

QString FormatoCasasRelAlmoxarifado(int casas) {
    return casas > 0 ? QStringLiteral("#,0.") + QString(casas, QLatin1Char('0')) : QStringLiteral("#,0");
}

QString TextoQuantidadeAcerto(const QString& texto, const QString& tipo, bool& saida) {
    saida = tipo.trimmed() == QLatin1String("0");
    return saida ? QLatin1Char('(') + texto.trimmed() + QLatin1Char(')') : texto;
}

namespace {

double somaColuna(const IConjuntoDados& d, const QString& coluna) {
    const int c = d.IndiceColuna(coluna);
    if (c < 0) return 0;
    double s = 0;
    for (int i = 0; i < d.NumLinhas(); ++i) s += d.Valor(i, c).toDouble();
    return s;
}

}  // namespace

void AntesDeImprimirRelAlmoxarifado(TRelatorio& r, const TEventosRelAlmoxarifado& e) {
    TModeloRelatorio& m = r.Modelo();
    if (TComponenteModelo* c = m.Componente(QStringLiteral("Titulo"))) c->texto = Traduz(e.titulo);
    if (TComponenteModelo* c = m.Componente(QStringLiteral("Periodo"))) c->texto = e.periodo;
    const auto cor = e.cor;
    if (TComponenteModelo* c = m.Componente(QStringLiteral("Total"))) {
        if (c->aoObterTexto.isEmpty()) c->aoObterTexto = QStringLiteral("TotalGetText");
        r.RegistraEventoTexto(c->aoObterTexto, [cor](TComponenteImpresso& i, QString& t) {
            i.corFonte = cor(t.contains(QLatin1Char('-')) ? QColor(Qt::red) : QColor(Qt::black));
        });
    }
    // the average unit value of the listed rows: the sum of the totals over the sum of the quantities
    TComponenteModelo* qt = m.Componente(QStringLiteral("SomaQuantidade"));
    TComponenteModelo* unitario = m.Componente(QStringLiteral("SomaValorUnitario"));
    TComponenteModelo* total = m.Componente(QStringLiteral("SomaValorTotal"));
    if (qt && unitario && total) {
        if (unitario->aoImprimir.isEmpty()) unitario->aoImprimir = QStringLiteral("SomaValorUnitarioPrint");
        TRelatorio* rel = &r;
        const QString colunaQt = qt->campo, colunaTotal = total->campo;
        r.RegistraEvento(unitario->aoImprimir, [rel, colunaQt, colunaTotal](TComponenteImpresso& i) {
            const auto dados = rel->DadosPrincipais();
            const double q = dados ? somaColuna(*dados, colunaQt) : 0;
            const double v = dados ? somaColuna(*dados, colunaTotal) : 0;
            i.texto = q != 0 ? FormataMascara(v / q, QStringLiteral("#,##0.00")) : FormataMascara(0, QStringLiteral("#,##0.00"));
        });
    }
    if (e.id == RelAlmoxarifado::Compra)
        TfvdRel2ListBase2002::MostraComponentesRelatorio(
            m,
            {QStringLiteral("ppLBCustoUnit"), QStringLiteral("ppLBCustoTotal"), QStringLiteral("ppDBCustoUnit"), QStringLiteral("ppDBCustoTotal"),
             QStringLiteral("ppDBCalcCustoTotal"), QStringLiteral("ppDBCalcCustoTotal2")},
            false);

    const int id = e.id;
    const QString titulo = e.titulo, periodo = e.periodo;
    r.RegistraEvento(QStringLiteral("eventoGetTituloRelatorio"), [id](TComponenteImpresso& c) {
        const QString t = TituloCallbackRelAlmoxarifado(id);
        if (!t.isEmpty()) c.texto = t;
    });
    r.RegistraEvento(QStringLiteral("eventoGetColunaEntidade"), [id](TComponenteImpresso& c) {
        const QString t = ColunaEntidadeRelAlmoxarifado(id);
        if (!t.isEmpty()) c.texto = t;
    });
    r.RegistraEvento(QStringLiteral("eventoGetPeriodoRelatorio"), [periodo](TComponenteImpresso& c) { c.texto = periodo; });
    const auto casas = [](const char* coluna) {
        return [coluna = QString::fromLatin1(coluna)](TComponenteImpresso& c) {
            if (c.modelo.campo.isEmpty()) return;  // not bound to a field: no format
            const QVariant v = c.Valor(c.modelo.campo);
            if (v.isNull()) {
                c.texto.clear();
                return;
            }
            c.texto = FormataMascara(v.toDouble(), FormatoCasasRelAlmoxarifado(c.Valor(coluna).toInt()));
        };
    };
    r.RegistraEvento(QStringLiteral("getFormatacaoCampoEstoqueRelMovimentacao"), casas("nuCasasDecimaisEstoque"));
    r.RegistraEvento(QStringLiteral("getFormatacaoCampoCustoRelMovimentacao"), casas("nuCasasDecimaisCusto"));
    r.RegistraEvento(QStringLiteral("getFormatacaoCampoSaldoRelMovimentacao"), casas("nuCasasDecimaisSaldo"));
    r.RegistraEventoTexto(QStringLiteral("ppDBTqtMaterialGetText"), [cor](TComponenteImpresso& c, QString& t) {
        bool saida = false;
        t = TextoQuantidadeAcerto(t, c.Valor(QStringLiteral("flTipoLancamento")).toString(), saida);
        c.corFonte = cor(saida ? QColor(Qt::red) : QColor(Qt::black));
    });
    r.RegistraEventoTexto(QStringLiteral("eventoFormataDataCalendario"),
                          [](TComponenteImpresso& c, QString& t) { t = FormataDataCalendarioRelatorio(t, c.Nome()); });
}
