#include "finance/RelFarmacia.h"

#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/herd/DataRelatorio.h"
#include "core/herd/Integradora.h"
#include "core/text/Traduz.h"
#include "core/util/MascaraNumero.h"
#include "data/herd/mrCustomSQL.h"
#include "finance/RelAlmoxarifado.h"
#include "reportengine/Relatorio.h"
#include "ui/controls/vdComum.h"
#include "ui/reports/fvdRelBase2002.h"

QList<TItemRelFarmacia> ItensRelFarmacia(bool vendeVacina, const QString& integradora) {
    const QString listagens = QStringLiteral("Listagens"), gerenciais = QStringLiteral("Gerenciais");
    QList<TItemRelFarmacia> r;
    r << TItemRelFarmacia{listagens, QStringLiteral("Compra de Vacina/Medicamento"), QStringLiteral("TabSheet1"), RelFarmacia::Compra};
    if (vendeVacina)
        r << TItemRelFarmacia{listagens, QStringLiteral("Venda de Vacina/Medicamento"), QStringLiteral("TabSheet1"), RelFarmacia::Venda};
    r << TItemRelFarmacia{listagens, QStringLiteral("Consumo de Vacina/Medicamento"), QStringLiteral("TabSheet1"), RelFarmacia::Consumo};
    if (integradora.toUpper() != Integradoras::Pollenta.toUpper())
        r << TItemRelFarmacia{listagens, QStringLiteral("Acerto de Estoque"), QStringLiteral("TabSheet2"), RelFarmacia::Acerto};
    r << TItemRelFarmacia{gerenciais, QStringLiteral("Estoque"), QStringLiteral("TabSheet1"), RelFarmacia::Estoque};
    r << TItemRelFarmacia{gerenciais, QStringLiteral("Movimentação de Vacina/Medicamento"), QStringLiteral("TabSheet1"),
                          RelFarmacia::Movimentacao};
    return r;
}

QString PalavraRelFarmacia(int id) {
    if (id == RelFarmacia::Compra || id == RelFarmacia::Venda) return QStringLiteral("Compra");
    if (id == RelFarmacia::Consumo) return QStringLiteral("Consumo");
    return {};
}

QString ModeloRelFarmacia(int id, int agrupamento) {
    switch (id) {
    case RelFarmacia::Compra:
    case RelFarmacia::Venda:
    case RelFarmacia::Consumo: {
        const QString grupo = agrupamento == RelFarmacia::PorTipo       ? QStringLiteral("GroupTipo.rtm")
                              : agrupamento == RelFarmacia::PorEntidade ? QStringLiteral("GroupFornecedor.rtm")
                                                                        : QStringLiteral("GroupVacina.rtm");
        return QStringLiteral("mrVacina") + PalavraRelFarmacia(id) + grupo;
    }
    case RelFarmacia::Estoque: return QStringLiteral("mrVacinaEstoque.rtm");
    case RelFarmacia::Movimentacao: return QStringLiteral("mrMovimentacao.rtm");
    case RelFarmacia::Acerto: return QStringLiteral("mrAcertoEstoqueVacinaMedicamento.rtm");
    default: return {};
    }
}

QString LetraGrupoRelFarmacia(int agrupamento) {
    if (agrupamento == RelFarmacia::PorTipo) return QStringLiteral("T");
    if (agrupamento == RelFarmacia::PorEntidade) return QStringLiteral("E");
    return QStringLiteral("V");
}

QString TituloRelFarmacia(int id, const QString& tipoVacina) {
    const QString tipo = tipoVacina.trimmed();
    const QString complemento = tipo == QLatin1String("V")   ? QStringLiteral(" de Vacina")
                                : tipo == QLatin1String("M") ? QStringLiteral(" de Medicamento")
                                                             : QStringLiteral(" de Vacina/Medicamento");
    switch (id) {
    case RelFarmacia::Compra:
    case RelFarmacia::Venda:
    case RelFarmacia::Consumo: return PalavraRelFarmacia(id) + complemento;
    case RelFarmacia::Estoque: return QStringLiteral("Estoque") + complemento;
    case RelFarmacia::Movimentacao: return QStringLiteral("Movimentação de Vacina/Medicamento");
    case RelFarmacia::Acerto: return QStringLiteral("Acerto de Estoque de Vacina/Medicamento");
    default: return {};
    }
}

QDate DataEstoqueRelFarmacia(const QDate& fim) { return fim.isValid() ? fim : HojePrograma(); }

bool RelatorioUsaCustoVacina(int id) { return id >= RelFarmacia::Compra && id <= RelFarmacia::Movimentacao; }

void RecalculaCustosVacinas(TvdConnection& conexao) {
    TvdQuery q(&conexao);
    mrSQLFirebird.RecalculaCustoVacina(q, {});
}

std::shared_ptr<const IConjuntoDados> ConsultaRelFarmacia(TvdConnection& conexao, const TParametrosRelFarmacia& p) {
    TvdQuery q(&conexao);
    const bool ativos = !p.inativos;
    switch (p.id) {
    case RelFarmacia::Compra:
    case RelFarmacia::Venda:
    case RelFarmacia::Consumo: {
        const QString tipo = p.id == RelFarmacia::Compra ? QStringLiteral("C") : p.id == RelFarmacia::Venda ? QStringLiteral("V")
                                                                                                          : QStringLiteral("U");
        mrSQLFirebird.AbreRelMovVacina(q, tipo, p.inicio, p.fim, p.tipoVacina, p.cdVacina, p.cdEntidade, p.cdGranja, p.cdLote,
                                       p.tipoParceiro, LetraGrupoRelFarmacia(p.agrupamento), ativos);
        break;
    }
    case RelFarmacia::Estoque:
        mrSQLFirebird.AbreEstoqueVacinaData(q, p.cdVacina, DataEstoqueRelFarmacia(p.fim), p.tipoVacina, QStringLiteral("nmVacina"), ativos);
        break;
    case RelFarmacia::Movimentacao: mrSQLFirebird.AbreEstoqueVacinas(q, 1, p.inicio, p.fim, ativos); break;
    case RelFarmacia::Acerto:
        mrSQLFirebird.SelectLancamentoVacina(q, {}, p.inicio, p.fim, p.cdVacina, {}, QStringLiteral("A"), p.inativos);
        break;
    default: return std::make_shared<TConjuntoDadosMemoria>();
    }
    return ConjuntoDaConsulta(q);
}

QString TituloCallbackRelFarmacia(int id) {
    switch (id) {
    case RelFarmacia::Compra: return Traduz(QStringLiteral("Compra de Vacina/Medicamento"));
    case RelFarmacia::Venda: return Traduz(QStringLiteral("Venda de Vacina/Medicamento"));
    case RelFarmacia::Acerto: return Traduz(QStringLiteral("Acerto de Estoque de Vacina/Medicamento"));
    default: return {};
    }
}

QString ColunaEntidadeRelFarmacia(int id) {
    if (id == RelFarmacia::Compra) return Traduz(QStringLiteral("Fornecedor"));
    if (id == RelFarmacia::Venda) return Traduz(QStringLiteral("Comprador"));
    return {};
}

QString TextoTipoVacina(const QString& tipo) {
    const QString t = tipo.trimmed();
    if (t == QLatin1String("V")) return Traduz(QStringLiteral("Vacina"));
    if (t == QLatin1String("M")) return Traduz(QStringLiteral("Medicamento"));
    return QStringLiteral("----");
}

QString TextoValorUnitarioRelFarmacia(double total, double quantidade) {
    // nothing to divide by: no unit value rather than a made-up one
    if (quantidade == 0) return {};
    return FormataMascara(total / quantidade, QStringLiteral("#,##0.00"));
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

void AntesDeImprimirRelFarmacia(TRelatorio& r, const TEventosRelFarmacia& e) {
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
    TComponenteModelo* qt = m.Componente(QStringLiteral("SomaQuantidade"));
    TComponenteModelo* unitario = m.Componente(QStringLiteral("SomaValorUnitario"));
    TComponenteModelo* total = m.Componente(QStringLiteral("SomaValorTotal"));
    if (qt && unitario && total) {
        if (unitario->aoImprimir.isEmpty()) unitario->aoImprimir = QStringLiteral("SomaValorUnitarioPrint");
        TRelatorio* rel = &r;
        const QString colunaQt = qt->campo, colunaTotal = total->campo;
        r.RegistraEvento(unitario->aoImprimir, [rel, colunaQt, colunaTotal](TComponenteImpresso& i) {
            const auto dados = rel->DadosPrincipais();
            i.texto = dados ? TextoValorUnitarioRelFarmacia(somaColuna(*dados, colunaTotal), somaColuna(*dados, colunaQt)) : QString();
        });
    }
    if (TComponenteModelo* c = m.Componente(QStringLiteral("lbTipoVacinaMedicamento"))) {
        if (c->aoObterTexto.isEmpty()) c->aoObterTexto = QStringLiteral("lbTipoVacinaMedicamentoGetText");
        r.RegistraEventoTexto(c->aoObterTexto, [](TComponenteImpresso&, QString& t) { t = TextoTipoVacina(t); });
    }
    TComponenteModelo* unidade = m.Componente(QStringLiteral("lbdbUnidade"));
    TComponenteModelo* estoque = m.Componente(QStringLiteral("lbdbEstoque"));
    if (unidade && estoque) {
        unidade->campo = e.unidadeConsumo ? QStringLiteral("unidadeConsumo") : QStringLiteral("unidadeCompra");
        estoque->campo = e.unidadeConsumo ? QStringLiteral("qtEstoqueConsumo") : QStringLiteral("qtEstoqueCompra");
        if (TComponenteModelo* c = m.Componente(QStringLiteral("lbUnidade")))
            c->texto = Traduz(e.unidadeConsumo ? QStringLiteral("Unidade Consumo") : QStringLiteral("Unidade Compra"));
    }
    if (e.id == RelFarmacia::Compra)
        TfvdRel2ListBase2002::MostraComponentesRelatorio(
            m,
            {QStringLiteral("ppLBCustoUnit"), QStringLiteral("ppLBCustoTotal"), QStringLiteral("ppDBCustoUnit"), QStringLiteral("ppDBCustoTotal"),
             QStringLiteral("ppDBCalcCustoTotal"), QStringLiteral("ppDBCalcCustoTotal2")},
            false);

    const int id = e.id;
    const QString periodo = e.periodo;
    r.RegistraEvento(QStringLiteral("eventoGetTituloRelatorio"), [id](TComponenteImpresso& c) {
        const QString t = TituloCallbackRelFarmacia(id);
        if (!t.isEmpty()) c.texto = t;
    });
    r.RegistraEvento(QStringLiteral("eventoGetColunaEntidade"), [id](TComponenteImpresso& c) {
        const QString t = ColunaEntidadeRelFarmacia(id);
        if (!t.isEmpty()) c.texto = t;
    });
    r.RegistraEvento(QStringLiteral("eventoGetPeriodoRelatorio"), [periodo](TComponenteImpresso& c) { c.texto = periodo; });
    const auto casas = [](const char* coluna) {
        return [coluna = QString::fromLatin1(coluna)](TComponenteImpresso& c) {
            if (c.modelo.campo.isEmpty()) return;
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
    // the adjustment listing keeps the sign of the launch: an exit is shown by its parentheses
    r.RegistraEventoTexto(QStringLiteral("ppDBTQTVacinaGetText"), [cor](TComponenteImpresso& c, QString& t) {
        bool saida = false;
        QString sem = t.trimmed();
        if (sem.startsWith(QLatin1Char('-'))) sem.remove(0, 1);
        t = TextoQuantidadeAcerto(sem, c.Valor(QStringLiteral("flTipoLancamento")).toString(), saida);
        c.corFonte = cor(saida ? QColor(Qt::red) : QColor(Qt::black));
    });
    r.RegistraEventoTexto(QStringLiteral("eventoFormataDataCalendario"),
                          [](TComponenteImpresso& c, QString& t) { t = FormataDataCalendarioRelatorio(t, c.Nome()); });
}
