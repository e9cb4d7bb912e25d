// Every validation limit the program's forms read (the declarations the reading code makes) is
// answered by a database the program's own first start creates, and the release script puts
// back a missing row without touching the rows a farm edited.
#include "core/app/ConfiguracaoAplicacao.h"
#include "core/db/AtualizacaoBanco.h"
#include "core/db/PreparaBanco.h"
#include "core/db/vdConnection.h"
#include "core/herd/LimitesValidacao.h"
#include "core/sql/LiteralSQL.h"
#include "data/herd/EventosMatriz.h"
#include "events/sows/LimitesPerdas.h"
#include "registrations/ConfiguracaoGranja.h"
#include "support/AmbienteTeste.h"
#include "support/CriacaoBancoTeste.h"

#include <QSet>
#include <algorithm>
#include <memory>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

struct TChaveLimite {
    QString tela;
    int fase;
    QString campo;
    QString Texto() const { return QStringLiteral("%1/%2/%3").arg(tela).arg(fase).arg(campo); }
};

QList<TChaveLimite> chavesLidas() {
    QList<TChaveLimite> chaves;
    QSet<QString> vistas;
    for (const TLimiteLido* l : LimitesLidos())
        for (const QString& tela : l->nmTelas)
            for (int fase : l->fases) {
                const TChaveLimite c{tela, fase, l->nmCampo};
                if (!vistas.contains(c.Texto())) {
                    vistas.insert(c.Texto());
                    chaves << c;
                }
            }
    return chaves;
}

class LimitesPrimeiraPartida : public ::testing::Test {
protected:
    void SetUp() override {
        TConfiguracaoAplicacao::Configura(TFabricaSistema::GetSistema(10));
        ReaproveitaCriacaoDoBanco();  // the scripts run once per test program
        IConexaoPtr c = TConfiguracaoAplicacao::Conexao();
        ASSERT_TRUE(c);
        ASSERT_NO_THROW(PreparaBancoLocal());
        conexao = std::make_unique<TvdConnection>(QStringLiteral("limites-primeira-partida"));
        conexao->SetConnectionString(QStringLiteral("DbName=") + c->RetornaCaminhoBanco());
        conexao->SetCredenciais(c->RetornaUsuario(), c->RetornaSenha());
        conexao->Open();
    }
    void TearDown() override {
        conexao.reset();
        DefineAtualizacaoBanco(nullptr);
        TConfiguracaoAplicacao::Finaliza();
    }
    // The lookups the database does not answer, as "screen/phase/field".
    QStringList faltantes() {
        QStringList r;
        for (const TChaveLimite& c : chavesLidas()) {
            QSqlQuery q = conexao->Executa(
                QStringLiteral("SELECT COUNT(*) FROM emrParamValidacao WHERE nmTela = %1 AND cdFase = %2 AND nmCampo = %3")
                    .arg(TextoSQL(c.tela))
                    .arg(c.fase)
                    .arg(TextoSQL(c.campo)));
            if (!q.next() || q.value(0).toInt() == 0) r << c.Texto();
        }
        return r;
    }
    QString limites(const QString& tela, int fase, const QString& campo) {
        QSqlQuery q = conexao->Executa(
            QStringLiteral("SELECT minPermitido, maxPermitido, minAceitavel, maxAceitavel FROM emrParamValidacao "
                           "WHERE nmTela = %1 AND cdFase = %2 AND nmCampo = %3")
                .arg(TextoSQL(tela))
                .arg(fase)
                .arg(TextoSQL(campo)));
        if (!q.next()) return {};
        return QStringLiteral("%1-%2/%3-%4").arg(q.value(0).toDouble()).arg(q.value(1).toDouble()).arg(q.value(2).toDouble()).arg(q.value(3).toDouble());
    }

    TAmbienteTeste amb;
    std::unique_ptr<TvdConnection> conexao;
};

// The declarations come from the libraries the program links: the farrowing's born-alive count
// stands for them (an empty list would make the check below pass by itself).
TEST_F(LimitesPrimeiraPartida, CadaLimiteLidoPelosFormulariosTemSuaLinha) {
    const QList<TChaveLimite> chaves = chavesLidas();
    ASSERT_TRUE(std::any_of(chaves.begin(), chaves.end(), [](const TChaveLimite& c) {
        return c.tela == QLatin1String("fmrCadPartoIAE") && c.fase == 2 && c.campo == QLatin1String("nuVivo");
    }));
    EXPECT_EQ(faltantes(), QStringList()) << "de " << chaves.size() << " limites lidos";
}

TEST_F(LimitesPrimeiraPartida, UmaLinhaRemovidaEhApontada) {
    conexao->ExecutaComando(QStringLiteral(
        "DELETE FROM emrParamValidacao WHERE nmTela = 'fmrCadDesmameIAE' AND cdFase = 2 AND nmCampo = 'nuDesmamado'"));
    EXPECT_EQ(faltantes(), QStringList{QStringLiteral("fmrCadDesmameIAE/2/nuDesmamado")});
}

// What a new user types on a fresh farm: out-of-range counts and weights are refused with the
// limit's message, an unusual gilt entry is marked, a usual value passes.
TEST_F(LimitesPrimeiraPartida, ValoresDeUmaGranjaNova) {
    struct Caso {
        const char *tela, *campo;
        int fase;
        double valor;
        const char *operacao, *unidade;
        int decimais;
        bool recusado;
        TAcaoMarca marca;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"fmrCadPartoIAE", "nuVivo", 2, 60, "parto", "nascidos vivos", 0, true, TAcaoMarca::Mantem,
         "Parto: você registrou um valor de 60 nascidos vivos. O valor máximo permitido é de 30 nascidos vivos."},
        {"fmrCadPartoIAE", "nuVivo", 2, 12, "parto", "nascidos vivos", 0, false, TAcaoMarca::Limpa, ""},
        {"fmrCadPartoIAE", "PesoLeitao", 2, 15, "peso do leitão", "Kg", 3, true, TAcaoMarca::Mantem,
         "Peso do leitão: você registrou um valor de 15 Kg. O valor máximo permitido é de 3 Kg."},
        {"fmrCadDesmameIAE", "nuDesmamado", 2, 40, "desmame", "leitões", 0, true, TAcaoMarca::Mantem,
         "Desmame: você registrou um valor de 40 leitões. O valor máximo permitido é de 25 leitões."},
        {"fmrCadMatrizIAE", "PesoEntradaLeitoa", 0, 5, "peso", "kg", 1, false, TAcaoMarca::Mostra, ""},
        {"fmrCadMatrizIAE", "IdadeEntradaLeitoa", 0, 20, "idade da marrã", "dias", 1, false, TAcaoMarca::Mostra, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " " + std::to_string(c.valor));
        const TLimiteLido campo{{QLatin1String(c.tela)}, {c.fase}, QLatin1String(c.campo)};
        TLimitesValidacao l;
        ASSERT_TRUE(LeLimitesValidacao(*conexao, QLatin1String(c.tela), c.fase, campo, l));
        const TResultadoValidacao r =
            AvaliaLimitesEdicao(l, c.valor, QString::fromUtf8(c.operacao), QString::fromUtf8(c.unidade), c.decimais, true);
        EXPECT_EQ(r.recusado, c.recusado);
        EXPECT_EQ(r.marca, c.marca);
        if (c.recusado) EXPECT_EQ(r.MensagemCompleta(), QString::fromUtf8(c.mensagem));
    }
}

// A database made before the rows existed gets the missing ones at its next start; a row the
// farm edited keeps its values, and the limits page's codes keep theirs.
TEST_F(LimitesPrimeiraPartida, AtualizacaoRepoeSoOQueFalta) {
    conexao->ExecutaComando(QStringLiteral(
        "DELETE FROM emrParamValidacao WHERE nmTela = 'fmrCadPartoIAE' AND cdFase = 2 AND nmCampo IN ('nuVivo', 'PesoLeitao')"));
    conexao->ExecutaComando(QStringLiteral(
        "UPDATE emrParamValidacao SET minPermitido = 1, maxPermitido = 20, minAceitavel = 10, maxAceitavel = 12 "
        "WHERE nmTela = 'fmrCadDesmameIAE' AND cdFase = 2 AND nmCampo = 'nuDesmamado'"));
    // a code the new rows would take, used by a row of the farm's own
    conexao->ExecutaComando(QStringLiteral(
        "UPDATE emrParamValidacao SET cdParamValidacao = 9000 WHERE nmTela = 'fmrCadPartoIAE' AND cdFase = 2 AND nmCampo = 'nuSomaNascidos'"));
    conexao->ExecutaComando(QStringLiteral(
        "INSERT INTO emrParamValidacao (cdParamValidacao, nmTela, cdFase, nmCampo) VALUES (501, 'fmrDaGranja', 0, 'Proprio')"));
    conexao->ExecutaComando(QStringLiteral("UPDATE emrRelease SET DataScript = '2026-11-17'"));
    conexao->Close();
    ASSERT_NO_THROW(PreparaBancoLocal());
    conexao->Open();
    EXPECT_EQ(faltantes(), QStringList());
    EXPECT_EQ(limites(QStringLiteral("fmrCadPartoIAE"), 2, QStringLiteral("nuVivo")), QStringLiteral("0-30/9-18"));
    EXPECT_EQ(limites(QStringLiteral("fmrCadDesmameIAE"), 2, QStringLiteral("nuDesmamado")), QStringLiteral("1-20/10-12"));
    QSqlQuery q = conexao->Executa(QStringLiteral(
        "SELECT (SELECT nmTela FROM emrParamValidacao WHERE cdParamValidacao = 501), "
        "(SELECT COUNT(*) FROM emrParamValidacao WHERE cdParamValidacao IN (2, 3, 13, 14, 17, 18, 19, 22, 23, 38, 80, 97)) "
        "FROM RDB$DATABASE"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("fmrDaGranja"));
    EXPECT_EQ(q.value(1).toInt(), 12);
}

// The limits page ("Índices Técnicos" of Informações da Granja) and the entry forms read the
// same rows: every row of every phase button writes what the forms of its field check, and the
// return to heat set on the page to 10-30 days is the one the return-to-heat form refuses with.
// A limit a farm set on the page before (its own row away from the standard) is carried by the
// update into the row the form reads; one still at the standard leaves the form's row alone.
TEST_F(LimitesPrimeiraPartida, PaginaDeLimitesEhOQueOsFormulariosConferem) {
    conexao->ExecutaComando(QStringLiteral("UPDATE emrParamValidacao SET minPermitido = 15, maxPermitido = 40 WHERE cdParamValidacao IN (22, 19)"));
    conexao->ExecutaComando(QStringLiteral("UPDATE emrParamValidacao SET minPermitido = 1, maxPermitido = 200 "
                                           "WHERE nmTela = 'fmrCadAbortoIAE' AND cdFase = 1 AND nmCampo = 'Cobertura_Aborto'"));
    conexao->ExecutaComando(QStringLiteral("UPDATE emrRelease SET DataScript = '2026-12-10'"));
    conexao->Close();
    ASSERT_NO_THROW(PreparaBancoLocal());
    conexao->Open();
    EXPECT_EQ(limites(QStringLiteral("fmrCadRepeticaoCioIAE"), 1, QStringLiteral("Cobertura_RepCio")), QStringLiteral("15-40/18-24"));
    EXPECT_EQ(limites(QStringLiteral("fmrCadAbortoIAE"), 1, QStringLiteral("Cobertura_Aborto")), QStringLiteral("1-200/30-110"))
        << "the page's abortion row was never changed";

    // every row of every button, with values of its own
    int n = 0;
    for (int fase = FaseIntervalo::Reproducao; fase <= FaseIntervalo::Terminacao; ++fase) {
        const QList<TLinhaIntervalo> linhas = LinhasIntervalo(fase, QStringLiteral("D"), QStringLiteral("Marrã"));
        QList<TLimiteValidacao> valores;
        for (int i = 0; i < linhas.size(); ++i) valores.append({double(2 + ++n), double(300 + n)});
        GravaIntervalos(*conexao, linhas, valores);
        for (int i = 0; i < linhas.size(); ++i) {
            SCOPED_TRACE(linhas[i].caption.toStdString());
            const auto lido = LeLimiteValidacao(*conexao, linhas[i].codigoLido);
            ASSERT_TRUE(lido.has_value());
            EXPECT_EQ(lido->minimo, valores[i].minimo);
            EXPECT_EQ(lido->maximo, valores[i].maximo);
            for (const TLinhaFormulario& f : linhas[i].linhasFormularios)
                EXPECT_EQ(limites(f.nmTela, f.cdFase, f.nmCampo).section(QLatin1Char('/'), 0, 0),
                          QStringLiteral("%1-%2").arg(valores[i].minimo).arg(valores[i].maximo))
                    << f.nmTela.toStdString() << "/" << f.cdFase << "/" << f.nmCampo.toStdString();
            for (int codigo : linhas[i].codigosGravados) {
                const auto l = LeLimiteValidacao(*conexao, codigo);
                ASSERT_TRUE(l.has_value()) << codigo;
                EXPECT_EQ(l->maximo, valores[i].maximo) << codigo;
            }
        }
    }

    // the return to heat set to 10-30 days on the page
    QList<TLinhaIntervalo> reproducao = LinhasIntervalo(FaseIntervalo::Reproducao, QStringLiteral("U"), QStringLiteral("Marrã"));
    QList<TLimiteValidacao> atuais;
    for (const TLinhaIntervalo& l : reproducao) atuais.append(*LeLimiteValidacao(*conexao, l.codigoLido));
    atuais[4] = {10, 30};
    GravaIntervalos(*conexao, reproducao, atuais);
    TLimitesValidacao l;
    ASSERT_TRUE(LeLimitesValidacao(*conexao, QStringLiteral("fmrCadRepeticaoCioIAE"), 1, LimitePerdaReprodutiva(TipoOcorrencia::RepeticaoCio), l));
    const TResultadoValidacao recusa =
        AvaliaLimitesCampo(l, 40, QStringLiteral("matriz"), QStringLiteral("Cobertura"), QStringLiteral("Repetição de Cio"), QDate(2026, 1, 5));
    EXPECT_TRUE(recusa.recusado);
    EXPECT_EQ(recusa.MensagemCompleta(), QStringLiteral("O intervalo entre as datas de \"Cobertura\" e \"Repetição de Cio\" ficou em 40 dias.\r\r"
                                                         "O intervalo máximo permitido é de 30 dias."));
    EXPECT_FALSE(AvaliaLimitesCampo(l, 25, QStringLiteral("matriz"), QStringLiteral("Cobertura"), QStringLiteral("Repetição de Cio"),
                                    QDate(2026, 1, 5))
                     .recusado);
}

}  // namespace
