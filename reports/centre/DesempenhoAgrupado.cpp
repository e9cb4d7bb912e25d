#include "reports/centre/DesempenhoAgrupado.h"

#include "core/text/Traduz.h"
#include "reportengine/ConjuntoDados.h"
#include "reportengine/Relatorio.h"

const QList<TIndiceAgrupado>& IndicesAgrupados(QChar secao) {
    static const QList<TIndiceAgrupado> reproducao = {{"EstoqueMedioMatrizesPeriodo", "Estoque médio de matrizes", 2},
                                                      {"nuCoberturas", "Coberturas", 0},
                                                      {"TaxaParicao", "Taxa de parição (%)", 2},
                                                      {"PercRepCio", "Repetições de cio (%)", 2},
                                                      {"IDC", "Intervalo desmame-cobertura (dias)", 2}};
    static const QList<TIndiceAgrupado> maternidade = {{"nuPartos", "Partos", 0},
                                                       {"MediaVivos", "Média de nascidos vivos", 2},
                                                       {"MediaTotalNascidos", "Média de nascidos totais", 2},
                                                       {"DesmamadosFemeaAno", "Desmamados por fêmea por ano", 2},
                                                       {"PercMortesRelDesmames", "Mortalidade na maternidade (%)", 2}};
    return secao == QLatin1Char('M') ? maternidade : reproducao;
}

namespace {
QStringList colunasGrupo(const char* prefixo) {
    QStringList c;
    for (int i = 1; i <= kColunasDesempenhoAgrupado; ++i) c << QLatin1String(prefixo) + QString::number(i);
    return c;
}
}  // namespace

std::shared_ptr<TConjuntoDadosMemoria> LinhasDesempenhoAgrupado(const IConjuntoDados& grupos, QChar secao) {
    auto r = std::make_shared<TConjuntoDadosMemoria>(QStringList{QStringLiteral("Secao"), QStringLiteral("Indice")} + colunasGrupo("G"));
    const int n = qMin(grupos.NumLinhas(), kColunasDesempenhoAgrupado);
    const QString nomeSecao = secao == QLatin1Char('M') ? Traduz(QStringLiteral("Maternidade")) : Traduz(QStringLiteral("Reprodução"));
    for (const TIndiceAgrupado& i : IndicesAgrupados(secao)) {
        QVariantList linha{nomeSecao, Traduz(QString::fromUtf8(i.legenda))};
        const QString formato = i.decimais > 0 ? QStringLiteral("#,0.") + QString(i.decimais, QLatin1Char('0')) : QStringLiteral("#,0");
        const int coluna = grupos.IndiceColuna(QLatin1String(i.campo));
        for (int g = 0; g < kColunasDesempenhoAgrupado; ++g) {
            const QVariant v = g < n && coluna >= 0 ? grupos.Valor(g, coluna) : QVariant();
            linha << (v.isNull() || !v.isValid() ? QString() : FormataValorRelatorio(v.toDouble(), formato));
        }
        r->AdicionaLinha(linha);
    }
    return r;
}

std::shared_ptr<TConjuntoDadosMemoria> GruposDesempenhoAgrupado(const IConjuntoDados& grupos) {
    auto r = std::make_shared<TConjuntoDadosMemoria>(colunasGrupo("N") << QStringLiteral("Colunas"));
    const int n = qMin(grupos.NumLinhas(), kColunasDesempenhoAgrupado);
    QVariantList linha;
    for (int g = 0; g < kColunasDesempenhoAgrupado; ++g)
        linha << (g < n ? grupos.Valor(g, QStringLiteral("nmGrupo")).toString().trimmed() : QString());
    linha << n;
    r->AdicionaLinha(linha);
    return r;
}
