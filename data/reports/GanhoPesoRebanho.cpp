/*
 * Computes the herd's weight gain as a sum of stock variations times mean weights, plus the weight
 * sold and minus the weight that entered, and divides the feed consumed by it.
 * CalculaGanhoPesoConversao copies the data sets into one TEntradaGanhoPeso, and CalculaGanhoPeso
 * then works on that structure alone. Missing rows, missing keys and null fields count as 0, so an
 * absent category drops out of the sum instead of failing.
 */
#include "data/reports/GanhoPesoRebanho.h"

#include "core/db/MetodosBanco.h"
#include "core/db/vdQuery.h"
#include "core/herd/Integradora.h"
#include "data/reports/mrSQLConsultasAuxiliares.h"

// A value that does not convert to a number, such as a text, also gives the default.
long double ValorOuPadrao(const QVariant& v, long double padrao) {
    if (!v.isValid() || v.isNull()) return padrao;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? static_cast<long double>(d) : padrao;
}

long double VariacaoEstoque(const TEntradaGanhoPeso& e, int ordem2) {
    const auto it = e.estoque.constFind(ordem2);
    return it == e.estoque.cend() ? 0 : it->estoqueFinal - it->estoqueInicial;
}

long double PesoMedioFase(const TEntradaGanhoPeso& e, int fase) {
    const auto it = e.fases.constFind(fase);
    return it == e.fases.cend() ? 0 : (it->pesoSaida + it->pesoEntrada) / 2;
}

long double VariacaoPesoEstimadoFase(const TEntradaGanhoPeso& e, int fase) {
    const auto it = e.fases.constFind(fase);
    return it == e.fases.cend() ? 0 : it->pesoEstimadoSaldoF - it->pesoEstimadoSaldoI;
}

long double ValorCampo(const TEntradaGanhoPeso& e, const QString& campo) { return e.geral.value(campo, 0); }

TGanhoPesoRebanho CalculaGanhoPeso(const TEntradaGanhoPeso& e) {
    // Piglets are valued at the mean of birth and weaning weight: a stock going from 80 to 100
    // with weights 1.5 and 6.5 adds 20 * 8 / 2 = 80.
    long double s = VariacaoEstoque(e, 92) *
                    (ValorCampo(e, QStringLiteral("PesoMedioNascimento")) + ValorCampo(e, QStringLiteral("PesoMedioDesmame"))) / 2;
    // Stock categories of the phases are the phase number plus 90, so phase 3 reads row 93. In the
    // estimated mode the weights already cover the whole balance and are not multiplied by the
    // stock variation.
    for (int fase = 3; fase <= 6; ++fase)
        s += e.saldoEstimado ? VariacaoPesoEstimadoFase(e, fase) : PesoMedioFase(e, fase) * VariacaoEstoque(e, fase + 90);
    const long double cobertura = ValorCampo(e, QStringLiteral("PesoMatrizCobertura")),
                      parto = ValorCampo(e, QStringLiteral("PesoMatrizParto")),
                      desmame = ValorCampo(e, QStringLiteral("PesoMatrizDesmame"));
    // The measured mean is used only when all three weights are there, since a zero would pull it
    // down: 240, 200 and 220 give 220, while 240, 0 and 220 fall back to the goal.
    const long double pesoMatriz = cobertura != 0 && parto != 0 && desmame != 0 ? (cobertura + parto + desmame) / 3 : e.pesoMatriz;
    s += (VariacaoEstoque(e, 2) + VariacaoEstoque(e, 3)) * pesoMatriz;
    s += (VariacaoEstoque(e, 0) + VariacaoEstoque(e, 1)) * e.pesoLeitoa;
    s += (VariacaoEstoque(e, 4) + VariacaoEstoque(e, 5)) * e.pesoMacho;
    if (e.flHospital == QLatin1String("U")) {
        const TEntradaGanhoPeso::TEstoque h = e.estoque.value(99);
        // Entry and exit means are added here and halved below: 300/10 = 30 and 200/5 = 40 give 35
        // per head. The tests on the counts avoid a division by zero.
        long double medio = h.entrada != 0 ? h.pesoEntrada / h.entrada : 0;
        if (h.saida != 0) medio += h.pesoSaida / h.saida;
        s += VariacaoEstoque(e, 99) * (medio / 2);
    }
    s += ValorCampo(e, QStringLiteral("PesoTotalAnimaisVendidosRebanho"));
    // Weight sold left the stock but was gained by the herd, so it was added above; weight that
    // came in from outside was not gained, so it is taken off.
    s -= e.pesoEntradaAnimais;
    TGanhoPesoRebanho r;
    r.ganho = s;
    // Without a positive gain the ratio has no meaning and stays 0; 3000 of feed over a gain of
    // 1000 gives 3.
    r.conversao = s > 0 ? ValorCampo(e, QStringLiteral("ConsumoTotalRacao")) / s : 0;
    return r;
}

bool UsaSaldoEstimadoGanhoPeso() { return EhIntegradora(Integradoras::Ulmbrook) && EhFirebird(); }

namespace {

long double campo(const TvdQuery& q, const char* nome) { return ValorOuPadrao(q.FindField(QLatin1String(nome)).Value()); }

}  // namespace

TGanhoPesoRebanho CalculaGanhoPesoConversao(TvdQuery& geral, TvdQuery& estoque, TvdQuery& fases, const QDate& inicio, const QDate& fim,
                                           long double pesoMatriz, long double pesoLeitoa, long double pesoMacho,
                                           const QString& flHospital) {
    TEntradaGanhoPeso e;
    geral.First();
    // These names are the keys CalculaGanhoPeso looks up. A key missing from the list would read
    // as 0 there without an error.
    if (!geral.Eof())
        for (const char* c : {"PesoMedioNascimento", "PesoMedioDesmame", "PesoMatrizCobertura", "PesoMatrizParto", "PesoMatrizDesmame",
                              "PesoTotalAnimaisVendidosRebanho", "ConsumoTotalRacao"})
            e.geral.insert(QLatin1String(c), campo(geral, c));
    // A data set without its key column is skipped whole, leaving its part of the sum at 0.
    if (estoque.IndiceCampo(QStringLiteral("Ordem2")) >= 0) {
        for (estoque.First(); !estoque.Eof(); estoque.Next()) {
            TEntradaGanhoPeso::TEstoque l;
            l.estoqueInicial = campo(estoque, "EstoqueInicial");
            l.estoqueFinal = campo(estoque, "EstoqueFinal");
            l.entrada = campo(estoque, "Entrada");
            l.pesoEntrada = campo(estoque, "pesoEntrada");
            l.saida = campo(estoque, "Saida");
            l.pesoSaida = campo(estoque, "pesoSaida");
            // Rows are keyed by category, so a second row with the same Ordem2 replaces the first
            // instead of adding to it.
            e.estoque.insert(int(campo(estoque, "Ordem2")), l);
        }
        estoque.First();
    }
    if (fases.IndiceCampo(QStringLiteral("cdFase")) >= 0) {
        for (fases.First(); !fases.Eof(); fases.Next()) {
            TEntradaGanhoPeso::TFase f;
            f.pesoEntrada = campo(fases, "PesoEntrada");
            f.pesoSaida = campo(fases, "PesoSaida");
            f.pesoEstimadoSaldoI = campo(fases, "PesoEstimadoSaldoI");
            f.pesoEstimadoSaldoF = campo(fases, "PesoEstimadoSaldoF");
            e.fases.insert(int(campo(fases, "cdFase")), f);
        }
        fases.First();
    }
    e.pesoMatriz = pesoMatriz;
    e.pesoLeitoa = pesoLeitoa;
    e.pesoMacho = pesoMacho;
    e.flHospital = flHospital.trimmed();
    e.saldoEstimado = UsaSaldoEstimadoGanhoPeso();
    // A query of its own keeps the entry-weight statement from replacing the report data sets,
    // which stay open on their first rows.
    TvdQuery entrada(geral.Connection());
    TmrSQLConsultasAuxiliares::RetornaPesoEntradaAnimais(entrada, inicio, fim);
    e.pesoEntradaAnimais = campo(entrada, "qtPesoTotal");
    return CalculaGanhoPeso(e);
}
