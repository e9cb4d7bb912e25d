/*
 * Defines the goal fields of six herd pages, derives the computed goals, checks typed values and
 * saves them. Values travel as a hash from column name to number: CalculaMetas fills in the
 * derived ones, FaixaCampoMeta and LimiteCampoMeta give the bounds in force for the current
 * values, and GravaMetasPagina writes the page to emrMetaSuino. Column names tie the field table,
 * the formulas and the save together, so a renamed column has to change in all three. Both saves
 * make sure the goal rows exist, commit, and then change the in-memory farm settings.
 */
#include "registrations/MetasGranja.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/EscopoTransacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/sql/vdCustomSQL.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/IniFile.h"
#include "core/util/Numeros.h"
#include "core/util/SistemaIni.h"
#include "data/herd/mrCustomSQL.h"

#include <QSqlQuery>
#include <cmath>

namespace {

// Starts a field with neither range nor limit, so a field left like this is passed over by both
// checks until faixa or limite is wrapped around it.
TCampoMeta campo(const char* coluna, const QString& caption, int decimais, const char* unidade = "") {
    TCampoMeta c;
    c.coluna = QLatin1String(coluna);
    c.caption = caption;
    c.decimais = decimais;
    c.unidade = QString::fromUtf8(unidade);
    return c;
}
// Changes the field it is given and returns the same reference, so the helpers nest: campo builds,
// add stores in the list, then faixa and limite edit the stored element in place.
TCampoMeta& faixa(TCampoMeta& c, double min, double max, int tipo) {
    c.faixa = TFaixaValor{min, max};
    c.tipoMensagem = tipo;
    return c;
}
// Sets the page-leave bounds, which are held apart from the range of faixa: a field may have one,
// both or neither.
TCampoMeta& limite(TCampoMeta& c, double min, double max) {
    c.limite = TFaixaValor{min, max};
    return c;
}
TCampoMeta& calculado(TCampoMeta& c) {
    c.calculado = true;
    return c;
}

// A column absent from the hash reads as 0, so the formulas below need no check for missing goals
// but must guard their divisors.
double valor(const TValoresMeta& v, const char* coluna) { return v.value(QLatin1String(coluna)); }

// Used negated as the minimum of a limit that really has a top only: with -1e12 to 20, a value of
// 21 stops the page and -1 does not.
constexpr double kSemLimite = 1e12;

}  // namespace

// The table follows the order of TPaginaMeta, since the page number is the index. A page outside 0
// to 5 gives an empty string instead of reading past the table.
QString SufixoPaginaMeta(int pagina) {
    static const char* const s[] = {"R", "M", "PC", "C", "RC", "T"};
    return pagina >= 0 && pagina < kPaginasMeta ? QLatin1String(s[pagina]) : QString();
}

// Appends the fields in page order, which is also the order CampoForaDoLimite checks them in.
// Captions take the farm's own terms from g. An unknown page gives an empty list.
QList<TCampoMeta> CamposMeta(int pagina, const TGlobaisGranja& g) {
    QList<TCampoMeta> r;
    // The reference points into the list, and a later append may move the elements. Finish with a
    // returned field before the next add, as is done with lactacao and idade below.
    auto add = [&r](TCampoMeta c) -> TCampoMeta& {
        r.append(std::move(c));
        return r.last();
    };
    if (pagina == pmReproducao) {
        const QString marra = g.TermoMarra();
        // The range refuses a negative value when the field is left, while the page-leave limit
        // holds the top of 20 alone.
        limite(faixa(add(campo("peRepeticaoCio_R", QStringLiteral("Repetição de cio"), 1, "%")), 0, 20, 0), -kSemLimite, 20);
        limite(faixa(add(campo("peAborto_R", QStringLiteral("Aborto"), 1, "%")), 0, 3, 0), -kSemLimite, 3);
        faixa(add(campo("peFalsaPrenhez_R", QStringLiteral("Falsa Prenhez"), 1, "%")), 0, 5, 0);
        // Range and limit top: the highest farrowing rate (FaixaCampoMeta).
        limite(faixa(add(campo("peParicao_R", QStringLiteral("Taxa de parição"), 2, "%")), 60, 100, 0), 60, 100);
        limite(faixa(add(campo("peMortalidade_R", QStringLiteral("Mortalidade de fêmeas"), 1, "%")), 0, 7, 0), -kSemLimite, 7);
        // No range here, so this field is not checked when it is left; a value above 100 is caught
        // on leaving the page.
        limite(add(campo("peDescarte_R", QStringLiteral("Descarte de fêmeas"), 2, "%")), -kSemLimite, 100);
        limite(faixa(add(campo("peReposicao_R", QStringLiteral("Reposição de fêmeas ao ano"), 2, "%")), 0, 100, 0), -kSemLimite, 100);
        calculado(add(campo("PartoFemeaAno_R", QStringLiteral("Partos / fêmea / ano"), 2)));
        limite(faixa(add(campo("IDCio_R", QStringLiteral("Intervalo desmame cobertura"), 0, "dias")), 0, 9, 0), -kSemLimite, 9);
        add(campo("DNP_R", QStringLiteral("Dias não-produtivos (DNP)"), 0));
        limite(faixa(add(campo("DiasGestacao_R", QStringLiteral("Período de gestação"), 0, "dias")), 112, 117, 1), 112, 117);
        // The reference is kept just long enough to set one more flag, before the next add.
        TCampoMeta& lactacao = limite(faixa(add(campo("DiasLactacao_R", QStringLiteral("Período de lactação"), 0, "dias")), 10, 35, 1), 10, 35);
        lactacao.livreSemDireito = true;
        add(campo("nuCoberturaSemana_R", QStringLiteral("Total de coberturas por semana"), 0)).livreSemDireito = true;
        limite(faixa(add(campo("IdadeSelecaoLeitoa_R", QStringLiteral("Idade de seleção de ") + marra, 0, "dias")), 60, 180, 0), 60, 180);
        // The page-leave limit is narrower than the field range: 160 days passes when the field is
        // left and is then caught when the page is left.
        limite(faixa(add(campo("IdadeCoberturaLeitoa_R", QStringLiteral("Idade de cobertura da ") + marra, 0, "dias")), 150, 300, 0), 180, 250);
        add(campo("TempoMachoGranja_R", QStringLiteral("Tempo do %1 na granja").arg(g.TermoReprodutor().toLower()), 1, "anos"));
        faixa(add(campo("PesoMedioMatriz_R", QStringLiteral("Peso médio da matriz"), 2, "kg")), 100, 400, 1);
        faixa(add(campo("PesoMedioMacho_R", QStringLiteral("Peso médio do macho"), 2, "kg")), 100, 400, 1);
        faixa(add(campo("PesoMedioLeitoa_R", QStringLiteral("Peso médio da ") + marra.toLower(), 2, "kg")), 20, 200, 1);
        faixa(add(campo("peDescarteGest_R", QStringLiteral("Descarte de gestante"), 2, "%")), 0, 100, 0);
        add(campo("peMortalidadeGest_R", QStringLiteral("Mortalidade de gestante"), 2, "%"));
        add(campo("nuMatrizesAtivas_R", QStringLiteral("Estoque de matrizes ativas"), 0));
        add(campo("nuLeitoas_R", QStringLiteral("Estoque de ") + g.Termo(1).plural.toLower(), 0));
    } else if (pagina == pmMaternidade) {
        limite(faixa(add(campo("TotalNascidoVivo_M", QStringLiteral("Nascidos vivos por parto"), 1)), 8, 25, 1), 8, 25);
        limite(faixa(add(campo("peNatimorto_M", QStringLiteral("Natimortos"), 1, "%")), 0, 5, 0), -kSemLimite, 5);
        limite(faixa(add(campo("peMumificado_M", QStringLiteral("Mumificados"), 1, "%")), 0, 3, 0), -kSemLimite, 3);
        limite(faixa(add(campo("peMortoAoNascer_M", QStringLiteral("Mortos ao nascer"), 1, "%")), 0, 3, 0), -kSemLimite, 3);
        calculado(add(campo("TotalNascido_M", QStringLiteral("Total de nascidos por parto"), 2)));
        // Range and limit top: the born-alive goal (FaixaCampoMeta).
        limite(faixa(add(campo("TotalDesmamado_M", QStringLiteral("Total de desmamados por parto"), 1)), 8, 25, 1), -kSemLimite, 25);
        calculado(add(campo("peMortalidade_M", QStringLiteral("Mortalidade na maternidade"), 2, "%")));
        calculado(add(campo("DesmamadoFemeaAno_R", QStringLiteral("Desmamados / fêmea / ano"), 2)));
        limite(faixa(add(campo("PesoLeitaoNascimento_M", QStringLiteral("Peso dos leitões ao nascimento"), 2, "kg")), 1, 2, 1), 1, 2);
        limite(faixa(add(campo("PesoLeitaoDesmame_M", QStringLiteral("Peso dos leitões ao desmame"), 2, "kg")), 3, 10, 1), 3, 10);
        // Hidden but still in force: CampoForaDoLimite checks it like any other field, and
        // CalculaMetas divides by it for the daily gain. A missing value counts as 0 and falls
        // below the minimum of 10.
        TCampoMeta& idade = limite(faixa(add(campo("IdadeDesmame_M", QStringLiteral("Idade de desmame dos leitões"), 0, "dias")), 10, 35, 0), 10, 35);
        idade.oculto = true;
        calculado(add(campo("GPD_M", QStringLiteral("GPD na maternidade"), 3, "kg")));
        add(campo("nuLeitoesDesmamados_M", QStringLiteral("Núm. de desmamados (mensal)"), 0));
    } else if (pagina >= pmPreCreche && pagina <= pmTerminacao) {
        // Row of the tables below: 0 for pmPreCreche up to 3 for pmTerminacao. A new piglet page
        // needs its row in each of them.
        const int i = pagina - pmPreCreche;
        const QString s = QLatin1Char('_') + SufixoPaginaMeta(pagina);
        // Returns a temporary byte array. Its constData() may be passed to campo because campo
        // copies the text before the full expression ends; do not store that pointer.
        auto col = [&s](const char* base) { return QByteArray(base) + s.toLatin1(); };
        const double idade[4][2] = {{20, 50}, {20, 90}, {60, 130}, {90, 200}};
        const double peso[4][2] = {{5, 20}, {5, 45}, {30, 90}, {70, 150}};
        const double gpd[4][2] = {{0.15, 0.5}, {0.15, 0.6}, {0.4, 1}, {0.5, 1.2}};
        const double conv[4][2] = {{0.5, 3}, {0.5, 3}, {1, 3.2}, {2, 3.5}};
        const double mort[4] = {3, 3, 2, 5};
        // For pmCreche, i is 1, so the column is IdadeSaida_C and both range and limit run from 20
        // to 90 days.
        limite(faixa(add(campo(col("IdadeSaida").constData(), QStringLiteral("Idade de saída"), 0, "dias")), idade[i][0], idade[i][1], 0),
               idade[i][0], idade[i][1]);
        limite(faixa(add(campo(col("PesoSaida").constData(), QStringLiteral("Peso de saída"), 2, "kg")), peso[i][0], peso[i][1], 1),
               peso[i][0], peso[i][1]);
        faixa(add(campo(col("GPD").constData(), QStringLiteral("GPD da fase"), 3, "kg")), gpd[i][0], gpd[i][1], 0);
        limite(faixa(add(campo(col("Conversao").constData(), QStringLiteral("Conversão alimentar da fase"), 2, "kg")), conv[i][0], conv[i][1], 0),
               conv[i][0], conv[i][1]);
        // The first two piglet pages show one decimal and the other two show two. The top comes
        // from mort: 3, 3, 2 and 5 percent.
        limite(faixa(add(campo(col("peMortalidade").constData(), QStringLiteral("Mortalidade"), i < 2 ? 1 : 2, "%")), 0, mort[i], 0),
               -kSemLimite, mort[i]);
        add(campo(col("nuLeitoesVendidos").constData(), QStringLiteral("Núm. de leitões vendidos (mensal)"), 0)).livreSemDireito = true;
        if (pagina == pmTerminacao) {
            add(campo("peTipificacao_T", QStringLiteral("Tipificação de carcaça"), 1, "%"));
            add(campo("peBonificacao_T", QStringLiteral("Bonificação"), 1, "%"));
        }
        // The three projection values have neither range nor limit, so neither check here holds
        // them to anything.
        add(campo(col("IdadeConv").constData(), QStringLiteral("&Mostrar o peso do leitão projetado aos %p dias"), 0));
        add(campo(col("PesoProjecaoConv").constData(), QStringLiteral("Mos&trar conversão alimentar ajustada aos %p kg"), 0));
        add(campo(col("DescontoConv").constData(), QStringLiteral("&Descontar/acrescentar %p ponto(s) na conversão alimentar"), 0));
    }
    return r;
}

// Cycles that fit in a year, one cycle being gestation, lactation and non-productive days: 114 +
// 21 + 10 = 145 days gives 365.25 / 145, about 2.52. A sum of zero or less gives 0 instead of
// dividing.
double PartosFemeaAno(double gestacao, double lactacao, double dnp) {
    const double soma = gestacao + lactacao + dnp;
    return soma > 0 ? 365.25 / soma : 0;
}

// What is left once returns to heat and abortions are taken from 100 percent: 10 and 2 leave 88.
// Both checks use it as the top for peParicao_R, so they agree.
double ParicaoMaxima(double repeticaoCio, double aborto) { return Arredonda(4, 100 - repeticaoCio - aborto); }

// The three losses are percentages of all born, so the born alive are divided by the living share:
// 12 alive with losses of 5, 3 and 2 percent is 12 * 100 / 90, about 13.33.
double TotalNascidos(double nascidosVivos, double natimortos, double mumificados, double mortosAoNascer) {
    const double vivos = 100 - natimortos - mumificados - mortosAoNascer;
    // Every piglet born dead leaves no share to scale the born alive by: the born alive stand.
    return vivos > 0 ? nascidosVivos * 100 / vivos : nascidosVivos;
}

// The share of the born alive that is not weaned: 11 weaned of 12 gives about 8.33 percent. More
// weaned than born alive gives a negative result, and no born alive gives 0.
double MortalidadeMaternidade(double desmamados, double nascidosVivos) {
    return nascidosVivos > 0 ? 100 - desmamados / nascidosVivos * 100 : 0;
}

// Weight gained per day between two ages: from 6 kg at 23 days to 22 kg at 63 days is 16 / 40 =
// 0.4. Equal or reversed ages give 0.
double GanhoDiario(double pesoFinal, double pesoInicial, double idadeFinal, double idadeInicial) {
    const double dias = idadeFinal - idadeInicial;
    return dias > 0 ? (pesoFinal - pesoInicial) / dias : 0;
}

// Overwrites the computed columns in v and leaves the typed ones alone. Piglet pages have no
// computed goals, so v comes back unchanged for them. Run it again after a typed goal changes and
// before saving, because GravaMetasPagina writes the computed columns as it finds them.
void CalculaMetas(int pagina, TValoresMeta& v) {
    if (pagina == pmReproducao) {
        v[QStringLiteral("PartoFemeaAno_R")] = PartosFemeaAno(valor(v, "DiasGestacao_R"), valor(v, "DiasLactacao_R"), valor(v, "DNP_R"));
    } else if (pagina == pmMaternidade) {
        v[QStringLiteral("TotalNascido_M")] = TotalNascidos(valor(v, "TotalNascidoVivo_M"), valor(v, "peNatimorto_M"),
                                                           valor(v, "peMumificado_M"), valor(v, "peMortoAoNascer_M"));
        v[QStringLiteral("peMortalidade_M")] = MortalidadeMaternidade(valor(v, "TotalDesmamado_M"), valor(v, "TotalNascidoVivo_M"));
        // PartoFemeaAno_R belongs to the reproduction page, so v must carry it here too; without
        // it the result is 0. With 2.5 farrowings and 11 weaned it is 27.5.
        v[QStringLiteral("DesmamadoFemeaAno_R")] = valor(v, "PartoFemeaAno_R") * valor(v, "TotalDesmamado_M");
        // The gain is spread over the weaning age, birth being day 0: (6 - 1.4) / 23 = 0.2 kg a
        // day. An age of 0 gives 0.
        const double idade = valor(v, "IdadeDesmame_M");
        v[QStringLiteral("GPD_M")] =
            idade > 0 ? (valor(v, "PesoLeitaoDesmame_M") - valor(v, "PesoLeitaoNascimento_M")) / idade : 0;
    }
}

// Works on a copy of the field's range, so the table's values stay as they are. Two tops follow
// other goals: 10 percent returns and 2 percent abortions cap the farrowing rate at 88, and 12
// born alive cap the weaned at 12. The minimum is not adjusted, so with the born alive missing the
// weaned range becomes 8 to 0 and no value fits.
std::optional<TFaixaValor> FaixaCampoMeta(const TCampoMeta& c, const TValoresMeta& v) {
    if (!c.faixa) return std::nullopt;
    TFaixaValor f = *c.faixa;
    if (c.coluna == QLatin1String("peParicao_R")) f.maximo = ParicaoMaxima(valor(v, "peRepeticaoCio_R"), valor(v, "peAborto_R"));
    if (c.coluna == QLatin1String("TotalDesmamado_M")) f.maximo = valor(v, "TotalNascidoVivo_M");
    return f;
}

// Same two moving tops as FaixaCampoMeta, applied to the page-leave limit; a change to one belongs
// in the other. The minimum differs for the weaned count: with 12 born alive, 5 passes here but
// not in the range.
std::optional<TFaixaValor> LimiteCampoMeta(const TCampoMeta& c, const TValoresMeta& v) {
    if (!c.limite) return std::nullopt;
    TFaixaValor f = *c.limite;
    if (c.coluna == QLatin1String("peParicao_R")) f.maximo = ParicaoMaxima(valor(v, "peRepeticaoCio_R"), valor(v, "peAborto_R"));
    if (c.coluna == QLatin1String("TotalDesmamado_M")) f.maximo = valor(v, "TotalNascidoVivo_M");
    return f;
}

// Both bounds are inclusive. A column missing from v counts as 0, so it fails wherever the minimum
// is positive, such as the 112 days of gestation. v should therefore hold the whole page, plus the
// goals the moving tops are taken from.
QString CampoForaDoLimite(int pagina, const TGlobaisGranja& g, const TValoresMeta& v) {
    for (const TCampoMeta& c : CamposMeta(pagina, g)) {
        const auto f = LimiteCampoMeta(c, v);
        if (!f) continue;
        const double x = v.value(c.coluna);
        if (x < f->minimo || x > f->maximo) return c.coluna;
    }
    return {};
}

// Opens no transaction of its own; both saves call it inside theirs, so new rows are committed
// together with the values. Rows that already exist are left untouched, which makes repeated calls
// harmless.
void GaranteMetasGranja(TvdConnection& conexao, const QString& cdEmpresa) {
    TvdQuery q(&conexao);
    // The condition is pasted into the statement as it stands, so callers must pass finished SQL;
    // the farm code goes through CodigoSQL first.
    auto existe = [&conexao](const QString& condicao) {
        QSqlQuery r = conexao.Executa(QStringLiteral("SELECT COUNT(*) FROM emrMetaSuino WHERE ") + condicao);
        return r.next() && r.value(0).toInt() > 0;
    };
    auto insere = [&](const QString& empresa) {
        // The key comes from the table's generator, so two users adding goals at once never share one;
        // keys written before by hand (the farm's code) are skipped.
        QString codigo;
        // Draws numbers until one is not in use: if the generator gives 5 and 6 and both are
        // taken, the row gets 7. Generators stand outside transactions, so a rolled-back insert
        // leaves a gap in the keys.
        do {
            QSqlQuery m = conexao.Executa(QStringLiteral("SELECT GEN_ID(SEQ_EMRMETASUINO, 1) FROM RDB$DATABASE"));
            m.next();
            codigo = m.value(0).toString();
        } while (existe(QStringLiteral("cdMetaSuino = ") + codigo));
        vdCustomSQL.SQLInsert(q, QStringLiteral("emrMetaSuino"),
                              {{QStringLiteral("cdMetaSuino"), codigo}, {QStringLiteral("cdEmpresa"), empresa}});
    };
    const QString farm = TmrCustomSQL::CodigoSQL(cdEmpresa);
    if (!existe(QStringLiteral("cdEmpresa = 0"))) insere(QStringLiteral("0"));
    if (!existe(QStringLiteral("cdEmpresa = ") + farm)) insere(farm);
}

// First lists the page's columns with their values, then writes the row, then updates g, so an
// error before the commit leaves the goals in memory as they were. A page outside the six returns
// before touching the database.
void GravaMetasPagina(TvdConnection& conexao, TGlobaisGranja& g, int pagina, const TValoresMeta& v, bool todasGranjas) {
    const QString s = QLatin1Char('_') + SufixoPaginaMeta(pagina);
    // The columns in the order they are written; some are always 0.
    QList<QPair<QString, double>> colunas;
    // A column that v lacks is written as 0 and replaces what was stored, so v must hold the full
    // page.
    auto col = [&](const QString& nome) { colunas.append({nome, v.value(nome)}); };
    auto zero = [&](const QString& nome) { colunas.append({nome, 0.0}); };
    if (pagina == pmReproducao) {
        for (const char* c : {"peRepeticaoCio_R", "peAborto_R", "peFalsaPrenhez_R", "peParicao_R", "peMortalidade_R", "peDescarte_R",
                              "peReposicao_R", "PartoFemeaAno_R", "IDCio_R"})
            col(QLatin1String(c));
        zero(QStringLiteral("IDCobertura_R"));
        for (const char* c : {"DNP_R", "DiasGestacao_R", "DiasLactacao_R", "nuCoberturaSemana_R", "IdadeSelecaoLeitoa_R",
                              "IdadeCoberturaLeitoa_R", "TempoMachoGranja_R"})
            col(QLatin1String(c));
        // Saving the reproduction page also sets the weaning age, in the row and in g, so that it
        // keeps step with the lactation period.
        colunas.append({QStringLiteral("IdadeDesmame_M"), v.value(QStringLiteral("DiasLactacao_R"))});
        for (const char* c : {"PesoMedioMatriz_R", "PesoMedioMacho_R", "PesoMedioLeitoa_R", "peDescarteGest_R", "peMortalidadeGest_R",
                              "nuMatrizesAtivas_R", "nuLeitoas_R"})
            col(QLatin1String(c));
    } else if (pagina == pmMaternidade) {
        for (const char* c : {"TotalNascido_M", "TotalNascidoVivo_M", "peNatimorto_M", "peMumificado_M", "peMortoAoNascer_M", "GPD_M"})
            col(QLatin1String(c));
        // The lactation period as the reproduction page holds it.
        colunas.append({QStringLiteral("IdadeDesmame_M"),
                        v.contains(QStringLiteral("DiasLactacao_R")) ? v.value(QStringLiteral("DiasLactacao_R")) : v.value(QStringLiteral("IdadeDesmame_M"))});
        for (const char* c : {"TotalDesmamado_M", "PesoLeitaoNascimento_M", "PesoLeitaoDesmame_M", "peMortalidade_M",
                              "DesmamadoFemeaAno_R", "nuLeitoesDesmamados_M"})
            col(QLatin1String(c));
    } else if (pagina >= pmPreCreche && pagina <= pmTerminacao) {
        for (const char* c : {"peMortalidade", "IdadeSaida", "PesoSaida", "GPD"}) col(QLatin1String(c) + s);
        // The accumulated columns are overwritten with 0 in the row and, unlike IDCobertura_R,
        // also pass through the loop into g.
        zero(QStringLiteral("GPDAcumulado") + s);
        col(QStringLiteral("Conversao") + s);
        zero(QStringLiteral("ConversaoAcumulada") + s);
        if (pagina == pmCreche) {
            zero(QStringLiteral("peTipificacao_C"));
            zero(QStringLiteral("peBonificacao_C"));
        }
        if (pagina == pmTerminacao) {
            col(QStringLiteral("peTipificacao_T"));
            col(QStringLiteral("peBonificacao_T"));
        }
        for (const char* c : {"nuLeitoesVendidos", "IdadeConv", "PesoProjecaoConv", "DescontoConv"}) col(QLatin1String(c) + s);
    } else {
        return;
    }
    {
        // The block ends the transaction's scope before memory and the ini file are touched.
        // Creating the rows comes first because an update of a missing row would change nothing.
        TEscopoTransacao t(conexao);
        GaranteMetasGranja(conexao, g.cdEmpresa);
        TCamposSQL campos;
        for (const auto& [nome, x] : colunas) campos.append({nome, NumeroSQL(x, 6)});
        TvdQuery q(&conexao);
        // With no condition the update reaches the whole table, farm 0's row included; otherwise
        // it is held to the current farm.
        if (todasGranjas) vdCustomSQL.SQLUpdate(q, QStringLiteral("emrMetaSuino"), campos, {});
        else vdCustomSQL.SQLUpdate(q, QStringLiteral("emrMetaSuino"), campos, {{QStringLiteral("cdEmpresa"), TmrCustomSQL::CodigoSQL(g.cdEmpresa)}});
        t.Commit();
    }
    // Reuses the list just written so that memory matches the row, with two exceptions: the fixed
    // 0 of IDCobertura_R is not passed on, and the maternity page's weaning age is set separately
    // below.
    for (const auto& [nome, x] : colunas)
        if (nome != QLatin1String("IDCobertura_R") && !(pagina == pmMaternidade && nome == QLatin1String("IdadeDesmame_M"))) g.DefineMeta(nome, x);
    // Memory takes the page's own weaning age, whereas the row took DiasLactacao_R when v had it.
    if (pagina == pmMaternidade) g.DefineMeta(QStringLiteral("IdadeDesmame_M"), v.value(QStringLiteral("IdadeDesmame_M")));
    // No upper check is needed, since unknown pages have already returned. The values are read
    // back from g, so this must stay after the loop that defines them.
    if (pagina >= pmPreCreche) {
        TIniFile& ini = IniSistema();
        const QString secao = QStringLiteral("RelManejo");
        // The key named IdadeSaida receives the projection age from IdadeConv, not the exit-age
        // goal whose column has the same name.
        ini.WriteString(secao, QStringLiteral("IdadeSaida") + s, QString::number(g.Meta(QStringLiteral("IdadeConv") + s)));
        ini.WriteString(secao, QStringLiteral("PesoProjecaoConv") + s, QString::number(g.Meta(QStringLiteral("PesoProjecaoConv") + s)));
        ini.WriteString(secao, QStringLiteral("DescontoConv") + s, QString::number(g.Meta(QStringLiteral("DescontoConv") + s)));
        // Comes last, when g already holds the page's new goals.
        CalculaParametrosConversao(g);
    }
}

// The two sides must have different colours so that above and below can be told apart: 2 against 3
// is allowed, 2 against 2 is not, and neither is 5, which is outside 1 to 4.
bool CorMetaPermitida(int escolhida, int doOutroLado) { return escolhida >= 1 && escolhida <= 4 && escolhida != doOutroLado; }

// Writes the colours as given, so check them with CorMetaPermitida beforehand. The rows are
// ensured first so that the update has one to change, and g is set after the commit.
void GravaCoresMeta(TvdConnection& conexao, TGlobaisGranja& g, int acima, int abaixo, bool usaCores) {
    TEscopoTransacao t(conexao);
    GaranteMetasGranja(conexao, g.cdEmpresa);
    TvdQuery q(&conexao);
    const QString fl = usaCores ? QStringLiteral("S") : QStringLiteral("N");
    vdCustomSQL.SQLUpdate(q, QStringLiteral("emrMetaSuino"),
                          {{QStringLiteral("flUtilizaCorMetaMirel"), TextoSQL(fl)},
                           {QStringLiteral("CorAcimaMeta"), QString::number(acima)},
                           {QStringLiteral("CorAbaixoMeta"), QString::number(abaixo)}},
                          {{QStringLiteral("cdEmpresa"), TmrCustomSQL::CodigoSQL(g.cdEmpresa)}});
    t.Commit();
    g.flUtilizaCorMetaMirel = fl;
    g.CorAcimaMeta = acima;
    g.CorAbaixoMeta = abaixo;
}

// The braces fill TSaidaFase by position, weight first and age second; swapping them would compile
// without complaint.
TSaidaFase SaidaPaginaMeta(int pagina, const TValoresMeta& v) {
    if (pagina == pmMaternidade)
        return {v.value(QStringLiteral("PesoLeitaoDesmame_M")), v.value(QStringLiteral("IdadeDesmame_M"))};
    if (pagina < pmPreCreche || pagina > pmTerminacao) return {};
    const QString s = QLatin1Char('_') + SufixoPaginaMeta(pagina);
    return {v.value(QStringLiteral("PesoSaida") + s), v.value(QStringLiteral("IdadeSaida") + s)};
}

// An equal value also warns: 22 typed against a previous 22 gives the message, 23 does not. A
// negative previous goal turns the comparison off. The value typed is not shown in the text, just
// the previous one with its unit.
QString AvisoMetaFaseAnterior(bool idade, double valor, double anterior, const QString& pagina, const QString& paginaAnterior) {
    if (anterior < 0 || anterior < valor) return {};
    const QString meta = Traduz(idade ? QStringLiteral("Idade de Saída") : QStringLiteral("Peso de Saída")).toLower();
    const QString unidade = Traduz(idade ? QStringLiteral("dias") : QStringLiteral("kg"));
    // The four %p are filled in order: goal, page, goal again, then the previous page with its
    // value in brackets. A reworded message must keep that order.
    return SubstituiParametros(Traduz(kMsgMetaFaseAnterior),
                               {meta, pagina, meta,
                                paginaAnterior + QStringLiteral(" (") + FormataFloat(2, anterior) + QLatin1Char(' ') + unidade + QLatin1Char(')')});
}
