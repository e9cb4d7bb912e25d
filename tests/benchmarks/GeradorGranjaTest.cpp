// The synthetic farm: the same seed gives the same rows, and the farm it writes (the
// demonstration farm, built the way the program builds it) is one the program itself could
// have written: sow histories in order, states that follow from them, balances never below
// zero and summary tables that a recount confirms.
#include "benchmarks/gerador/GeradorGranja.h"
#include "benchmarks/gerador/GranjaDemonstracaoGerada.h"

#include "core/db/ServicoFirebird.h"
#include "core/app/GranjaDemonstracao.h"
#include "core/app/vdAplicacao.h"
#include "core/db/EscopoTransacao.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdConnection.h"
#include "core/db/vdDataModule.h"
#include "core/db/vdQuery.h"
#include "core/herd/Fases.h"
#include "core/herd/OrdemEventos.h"
#include "data/herd/ContadoresPainel.h"
#include "data/herd/ContextoGranja.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/mrSQLDesempenhoLote.h"
#include "graphs/dashboard/CalculaPainel.h"
#include "graphs/dashboard/TfrmPainelMirel.h"
#include "support/AmbienteTeste.h"
#include "support/ArquivoGuardado.h"
#include "support/BancoFazenda.h"
#include "support/RestauraAplicacao.h"
#include "core/util/Pastas.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLocale>
#include <QLockFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSet>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace {

QString d(const QDate& data) { return QStringLiteral("'") + data.toString(Qt::ISODate) + QStringLiteral("'"); }

qint64 escalar(TvdConnection& c, const QString& sql) {
    QSqlQuery q = c.Executa(sql);
    return q.next() ? q.value(0).toLongLong() : -1;
}

// Failures collected over the whole farm, shown a few at a time.
QString primeiras(const QStringList& falhas) {
    return QString::number(falhas.size()) + QStringLiteral(" falhas, entre elas:\n") + falhas.mid(0, 8).join(QLatin1Char('\n'));
}

TEST(GeradorGranja, MesmaSementeMesmasLinhasOutraSementeOutras) {
    const TRestauraAplicacao restaura;
    vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeFirebird);
    TAmbienteTeste amb;
    auto gera = [&](const QString& nome, quint64 semente) {
        TBancoFazenda banco(amb, nome);
        DefineEscritaSincrona(banco.Caminho(), QStringLiteral("SYSDBA"), QStringLiteral("masterkey"), false);
        TParametrosGranja p;
        p.matrizes = 40;
        p.anos = 1;
        p.semente = semente;
        p.fim = QDate(2024, 12, 31);
        return GeraGranja(banco.Conexao(), p);
    };
    const TResumoGranja a = gera(QStringLiteral("a.fdb"), 7), b = gera(QStringLiteral("b.fdb"), 7), c = gera(QStringLiteral("c.fdb"), 8);
    ASSERT_FALSE(a.porAno.isEmpty());
    EXPECT_GT(a.porAno.value(2024).partos, 0);
    EXPECT_EQ(a.impressao, b.impressao) << DescreveResumoGranja(a).join('\n').toStdString() << "\n----\n"
                                        << DescreveResumoGranja(b).join('\n').toStdString();
    EXPECT_EQ(DescreveResumoGranja(a), DescreveResumoGranja(b));
    EXPECT_NE(a.impressao, c.impressao);
}

// The demonstration farm, built the way entering it the first time builds it, once for every
// test program that asks: kept in the temp folder under a name made of what makes it (the
// schema scripts, the generator and the herd writers), with the summary the generator gave.
QByteArray hashArquivo(const void* simbolo) {
    Dl_info info{};
    QCryptographicHash h(QCryptographicHash::Sha1);
    if (dladdr(simbolo, &info) && info.dli_fname) {
        QFile f(QString::fromLocal8Bit(info.dli_fname));
        if (f.open(QIODevice::ReadOnly)) h.addData(&f);
    }
    return h.result();
}

QByteArray assinaturaDemonstracao() {
    QCryptographicHash h(QCryptographicHash::Sha1);
    h.addData(QFileInfo(CaminhoBancoModelo()).fileName().toUtf8());
    h.addData(hashArquivo(reinterpret_cast<const void*>(&GeraGranja)));
    h.addData(hashArquivo(reinterpret_cast<const void*>(static_cast<void (*)(TvdQuery&)>(&AtualizaContadoresAlerta))));
    h.addData(hashArquivo(reinterpret_cast<const void*>(&PreparaBancoDemonstracao)));
    return h.result().toHex().left(16);
}

void gravaResumo(const QString& arquivo, const TResumoGranja& r) {
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    QTextStream o(&f);
    o << "ativas " << r.matrizesAtivas << "\npartosMes " << r.partosUltimoMes << "\ngestantes " << r.gestantesAParir << "\n";
    for (const TImpressaoTabela& i : r.impressao) o << "T " << i.tabela << ' ' << i.linhas << ' ' << i.somaChaves << ' ' << i.somaQuantidades << "\n";
}

std::optional<TResumoGranja> leResumo(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    TResumoGranja r;
    for (const QString& linha : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList p = linha.split(QLatin1Char(' '));
        if (p.size() == 2 && p[0] == QLatin1String("ativas")) r.matrizesAtivas = p[1].toInt();
        if (p.size() == 2 && p[0] == QLatin1String("partosMes")) r.partosUltimoMes = p[1].toInt();
        if (p.size() == 2 && p[0] == QLatin1String("gestantes")) r.gestantesAParir = p[1].toInt();
        if (p.size() == 5 && p[0] == QLatin1String("T")) r.impressao << TImpressaoTabela{p[1], p[2].toLongLong(), p[3].toLongLong(), p[4].toLongLong()};
    }
    return r;
}

// The kept farm and its summary; built here when missing, one test program at a time. The
// summary's prefix is outside the farm's, whose pruning would take it.
std::optional<TResumoGranja> demonstracaoGuardada(QString& banco) {
    const QByteArray assinatura = assinaturaDemonstracao();
    const TArquivoGuardado fazenda(QStringLiteral("mirel-demonstracao-"), assinatura, QStringLiteral(".fdb"));
    const TArquivoGuardado resumo(QStringLiteral("mirel-resumo-demonstracao-"), assinatura, QStringLiteral(".txt"));
    banco = fazenda.Caminho();
    QLockFile trava(fazenda.Caminho() + QStringLiteral(".lock"));
    trava.setStaleLockTime(0);  // a generation takes minutes; a dead holder is still noticed
    if (!trava.lock()) return std::nullopt;
    if (!fazenda.Existe() || !resumo.Existe()) {
        QTemporaryDir pasta;
        const QString novo = pasta.filePath(QStringLiteral("bdmrDemonstracao.fdb"));
        if (!PreparaBancoDemonstracao(novo, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"))) return std::nullopt;
        const std::optional<TResumoGranja> r = UltimoResumoDemonstracao();
        if (!r) return std::nullopt;
        const QString novoResumo = pasta.filePath(QStringLiteral("resumo.txt"));
        gravaResumo(novoResumo, *r);
        // the summary last: a farm without it is built again
        if (!fazenda.Guarda(novo) || !resumo.Guarda(novoResumo)) return std::nullopt;
    }
    return leResumo(resumo.Caminho());
}

class GranjaGerada : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        aplicacao = std::make_unique<TvdAplicacao>(vdAplicacao);
        vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeFirebird);
        vdAplicacao.SetUsuario(QStringLiteral("1"));
        amb = std::make_unique<TAmbienteTeste>();
        QString guardado;
        resumo = demonstracaoGuardada(guardado);
        caminho = amb->Arquivo(QStringLiteral("bdmrDemonstracao.fdb"));
        criada = resumo.has_value() && QFile::copy(guardado, caminho);
        if (!criada) return;
        QFile(caminho).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        dm = std::make_unique<TvdDataModule>();
        TvdConnection& c = dm->ADOConnection();
        c.SetConnectionString(QStringLiteral("DbName=") + caminho);
        c.SetCredenciais(QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
        c.Open();
        RegistraSessaoConexao();
        vdAplicacao.SetEmpresa(QStringLiteral("1"));
        ContextoGranja = TGlobaisGranja();
        CarregaContextoGranja(c, QStringLiteral("1"));
        mrSQLFirebird.RegistraTabelasTemp();
    }
    static void TearDownTestSuite() {
        deHoje.reset();
        pastaDeHoje.reset();
        if (dm) dm->ADOConnection().Close();
        dm.reset();
        ContextoGranja = TGlobaisGranja();
        amb.reset();
        if (aplicacao) vdAplicacao = *aplicacao;
        aplicacao.reset();
    }
    void SetUp() override {
        ASSERT_TRUE(criada) << "a demonstração não foi gerada";
        ASSERT_TRUE(dm);
    }
    static TvdConnection& c() { return dm->ADOConnection(); }
    // A copy of the suite's farm in the folder given (empty when it could not be made): the kept
    // farm has forced writes on, as the program leaves it; the copy is gone with the folder.
    static QString copiaDaGranja(const QString& copia) {
        if (!QFile::copy(caminho, copia)) return {};
        DefineEscritaSincrona(copia, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"), false);
        return copia;
    }
    static void abre(TvdConnection& conexao, const QString& arquivo) {
        conexao.SetConnectionString(QStringLiteral("DbName=") + arquivo);
        conexao.SetCredenciais(QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
        conexao.Open();
    }
    static QDate fim() { return ParametrosGranjaDemonstracao().fim; }

    // The suite's farm as a new user meets it, its last month moved to today: made once for the
    // tests that start from it, each of which works on a file copy of its own. The calculations'
    // work tables are made first by their use on the program's connection, so the copy has them.
    struct TGranjaDeHoje {
        QString modelo;
        QDate hoje;
        int dias = 0;            // what moving the dates answered
        QDate operacaoAntes;     // the sows' last operation before the move
    };
    static const TGranjaDeHoje& granjaDeHoje() {
        if (deHoje) return *deHoje;
        {
            TCalculaPainelDentro aquece(c());
            aquece.SetDataInicial(fim().addDays(-30));
            aquece.SetDataFinal(fim());
            aquece.CalculaReproducaoMaternidade();
            for (const char* modo : {"N", "S"}) {
                aquece.SetLoteFechado(QLatin1String(modo));
                aquece.CalculaFase(4);
            }
            QSqlQuery l = c().Executa(QStringLiteral("SELECT FIRST 1 cdLote FROM emrLote WHERE cdEmpresa = 1 AND cdLote > 0"));
            if (!l.next()) throw std::runtime_error("a granja da demonstração não tem lotes");
            TvdQuery ficha(&c());
            TmrSQLDesempenhoLote::RetornaFichaLote(ficha, l.value(0).toString(), QStringLiteral("4"));
            ficha.Close();
        }
        auto pasta = std::make_unique<QTemporaryDir>();
        TGranjaDeHoje g;
        g.modelo = copiaDaGranja(pasta->filePath(QStringLiteral("bdmrDemonstracao.fdb")));
        if (g.modelo.isEmpty()) throw std::runtime_error("a granja da demonstração não foi copiada");
        TvdConnection demo(QStringLiteral("demo-de-hoje"));
        abre(demo, g.modelo);
        {
            QSqlQuery q = demo.Executa(QStringLiteral("SELECT MAX(DataUltimaOperacao) FROM econResumoMatriz"));
            if (q.next()) g.operacaoAntes = q.value(0).toDate();
        }
        g.hoje = QDate::currentDate();
        g.dias = AtualizaGranjaDemonstracao(demo, g.hoje);
        demo.Close();
        pastaDeHoje = std::move(pasta);
        deHoje = g;
        return *deHoje;
    }
    // A copy of the farm of today in the folder given (empty when it could not be made).
    static QString copiaDeHoje(const TGranjaDeHoje& g, TAmbienteTeste& pasta) {
        const QString copia = pasta.Arquivo(QStringLiteral("bdmrDemonstracao.fdb"));
        return QFile::copy(g.modelo, copia) ? copia : QString();
    }

    static inline std::unique_ptr<TvdAplicacao> aplicacao;
    static inline std::unique_ptr<TAmbienteTeste> amb;
    static inline std::unique_ptr<TvdDataModule> dm;
    static inline QString caminho;
    static inline bool criada = false;
    static inline std::optional<TResumoGranja> resumo;
    static inline std::unique_ptr<QTemporaryDir> pastaDeHoje;
    static inline std::optional<TGranjaDeHoje> deHoje;
};

TEST_F(GranjaGerada, DemonstracaoGuardaOsNumerosQueOGeradorImprimiu) {
    QSqlQuery q = c().Executa(QStringLiteral("SELECT nmEmpresa, flSPS FROM emrEmpresa WHERE cdEmpresa = 1"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString().trimmed(), NomeGranjaDemonstracao);
    EXPECT_EQ(q.value(1).toString().trimmed(), QStringLiteral("C"));
    const int ativas = int(escalar(c(), QStringLiteral("SELECT COUNT(*) FROM emrMatriz WHERE cdEmpresa = 1 AND flSituacao = 'A'")));
    EXPECT_EQ(ativas, resumo->matrizesAtivas);
    // a herd kept steady: culls and deaths replaced
    EXPECT_NEAR(ativas, ParametrosGranjaDemonstracao().matrizes, ParametrosGranjaDemonstracao().matrizes / 10);
    const qint64 partos = escalar(c(), QStringLiteral("SELECT COUNT(*) FROM emrParto WHERE cdEmpresa = 1 AND dtInicioParto > ") +
                                           d(fim().addDays(-30)) + QStringLiteral(" AND dtInicioParto <= ") + d(fim()));
    EXPECT_EQ(partos, resumo->partosUltimoMes);
    EXPECT_GT(partos, 0);
    EXPECT_GT(resumo->gestantesAParir, 0) << "sows due to farrow are left for the farrowing benchmark";
    EXPECT_EQ(ImpressaoDigitalGranja(c()), resumo->impressao);
}

TEST_F(GranjaGerada, EntrarNaDemonstracaoTrazOUltimoMesParaHoje) {
    // a copy: the dates of the suite's farm stay as generated
    const TGranjaDeHoje& g = granjaDeHoje();
    TAmbienteTeste outro;
    const QString copia = copiaDeHoje(g, outro);
    ASSERT_FALSE(copia.isEmpty());
    TvdConnection demo(QStringLiteral("demo-deslocada"));
    abre(demo, copia);
    const QDate hoje = g.hoje;
    auto resumos = [&demo] {
        QStringList r;
        QSqlQuery q = demo.Executa(QStringLiteral(
            "SELECT cdMatriz, cdUltimaCobertura, cdUltimoParto, flUltimaOperacao, DataUltimaOperacao, DATAULTIMACOBERTURA, "
            "DATAULTIMODESMAME FROM econResumoMatriz ORDER BY cdMatriz"));
        while (q.next()) {
            QStringList campos;
            for (int i = 0; i < 7; ++i) campos << q.value(i).toString();
            r << campos.join(QLatin1Char('|'));
        }
        return r;
    };
    auto ultimaOperacao = [&demo] {
        QSqlQuery q = demo.Executa(QStringLiteral("SELECT MAX(DataUltimaOperacao) FROM econResumoMatriz"));
        return q.next() ? q.value(0).toDate() : QDate();
    };
    const QDate operacaoAntes = g.operacaoAntes;
    ASSERT_TRUE(operacaoAntes.isValid());
    const int dias = int(fim().daysTo(hoje));
    EXPECT_EQ(g.dias, dias);
    EXPECT_EQ(escalar(demo, QStringLiteral("SELECT COUNT(*) FROM emrParto WHERE cdEmpresa = 1 AND dtInicioParto > ") +
                                d(hoje.addDays(-30)) + QStringLiteral(" AND dtInicioParto <= ") + d(hoje)),
              resumo->partosUltimoMes);
    // the sow summaries moved with their events: what they hold is what a full rebuild gives
    const QStringList depois = resumos();
    ASSERT_FALSE(depois.isEmpty());
    {
        TEscopoTransacao t(demo);
        demo.ExecutaComando(QStringLiteral("EXECUTE PROCEDURE SP_RECALCULA_RESUMOS"));
        EXPECT_EQ(resumos(), depois);
    }
    EXPECT_EQ(ultimaOperacao(), operacaoAntes.addDays(dias));
    // the graph centre opens on the farm's last year, ending today (not a year past the data)
    {
        QSqlQuery q = demo.Executa(QStringLiteral("SELECT DataInicial, DataFinal FROM evdConfGraficoBase"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toDate(), fim().addYears(-1).addDays(dias));
        EXPECT_EQ(q.value(1).toDate(), hoje);
    }
    demo.Close();
}

// The demonstration farm as a new user meets it (its last month brought to today): the indices
// of the dashboard's pages over the default period (the 30 days up to yesterday), from the
// period's movements and from the lots that left, and the cards of an open nursery lot, an open
// finishing lot and a finishing lot sold out, each line within what a farm of its kind has.
TEST_F(GranjaGerada, PainelEFichaDoLoteDentroDoQueUmaGranjaTem) {
    // the work tables came along from the program's connection (see granjaDeHoje)
    const TGranjaDeHoje& g = granjaDeHoje();
    TAmbienteTeste outro;
    const QString copia = copiaDeHoje(g, outro);
    ASSERT_FALSE(copia.isEmpty());
    const QDate hoje = g.hoje;
    // the program's connection on the copy for the check (the calculations clear their work
    // tables through it), back on the suite's farm after it
    struct TNaCopia {
        TvdConnection& con;
        QString volta;
        TNaCopia(TvdConnection& c, const QString& copia, const QString& origem) : con(c), volta(origem) { reabre(copia); }
        ~TNaCopia() { reabre(volta); }
        void reabre(const QString& arquivo) {
            con.Close();
            abre(con, arquivo);
        }
    } naCopia(c(), copia, caminho);

    struct TFaixa {
        std::string nome;
        double valor, minimo, maximo;
    };
    std::vector<TFaixa> faixas;
    TCalculaPainelDentro painel(c());
    painel.SetDataInicial(hoje.addDays(-30));
    painel.SetDataFinal(hoje.addDays(-1));
    painel.CalculaReproducaoMaternidade();
    const TIndicesReproducao& r = painel.Reproducao();
    const TIndicesMaternidade& m = painel.Maternidade();
    faixas.push_back({"repetição de cio (%)", r.PercRepCio, 0, 25});
    faixas.push_back({"taxa de parição (%)", r.TaxaParicao, 75, 96});
    faixas.push_back({"aborto (%)", r.PercAbortos, 0, 8});
    faixas.push_back({"desmame-cobertura (dias)", r.IDC, 3, 12});
    faixas.push_back({"partos/fêmea/ano", r.PartosFemeaAno, 2, 2.7});
    faixas.push_back({"nascidos vivos", m.MediaVivos, 10, 16});
    faixas.push_back({"mortalidade na maternidade (%)", m.PercMortesRelDesmames, 1, 20});
    faixas.push_back({"peso ao desmame (kg)", m.PesoMedioDesmame, 4, 9});
    faixas.push_back({"desmamados por desmame", m.MediaDesmamados, 8, 14});
    faixas.push_back({"desmamados/fêmea/ano", m.DesmamadosFemeaAno, 18, 34});
    // per phase: exit age (days), exit weight (kg), mortality (%), daily gain (kg), feed conversion
    struct TFaixaFase {
        double idade[2], peso[2], gpd[2], conversao[2];
    };
    const std::map<int, TFaixaFase> fases{{3, {{28, 55}, {7, 16}, {0.15, 0.5}, {0.9, 2.0}}},
                                          {4, {{50, 80}, {18, 35}, {0.35, 0.75}, {1.2, 2.2}}},
                                          {5, {{80, 125}, {45, 75}, {0.6, 1.1}, {1.7, 3.0}}},
                                          {6, {{140, 190}, {100, 135}, {0.7, 1.2}, {2.4, 3.0}}}};
    for (const char* modo : {"N", "S"}) {
        painel.SetLoteFechado(QLatin1String(modo));
        for (const auto& [fase, f] : fases) {
            painel.CalculaFase(fase);
            const TIndicesFase& i = painel.Fase(fase);
            const std::string nome = "fase " + std::to_string(fase) + (modo[0] == 'N' ? " (movimentos)" : " (lotes que saíram)");
            faixas.push_back({nome + " idade de saída", i.IdadeSaida, f.idade[0], f.idade[1]});
            faixas.push_back({nome + " peso de saída", i.PesoSaida, f.peso[0], f.peso[1]});
            faixas.push_back({nome + " mortalidade", i.PercMortalidade, 0, 6});
            faixas.push_back({nome + " GPD", i.GPD, f.gpd[0], f.gpd[1]});
            faixas.push_back({nome + " conversão", i.ConvAlimentar, f.conversao[0], f.conversao[1]});
        }
    }
    for (const TFaixa& f : faixas)
        EXPECT_TRUE(f.valor >= f.minimo && f.valor <= f.maximo) << f.nome << ": " << f.valor << " fora de " << f.minimo << " a " << f.maximo;

    // the dashboard as the user sees it on this farm (its default period, from the movements): the
    // farrowing rate and the finishing conversion its labels show, within the same ranges
    {
        TvdConnection* programa = vdAplicacao.GetADOConnection();
        vdAplicacao.SetADOConnection(&c());
        struct TVolta {
            TvdConnection* c;
            ~TVolta() { vdAplicacao.SetADOConnection(c); }
        } volta{programa};
        TfrmPainelMirel tela;
        tela.resize(TfrmPainelMirel::LarguraExpandido, 760);
        tela.show();
        tela.AtualizaPainel();  // as the main window brings it up
        ASSERT_EQ(tela.Limites().fim, hoje.addDays(-1));
        TCalculaPainelDentro mesmoPeriodo(c());
        mesmoPeriodo.SetDataInicial(tela.Limites().inicio);
        mesmoPeriodo.SetDataFinal(tela.Limites().fim);
        mesmoPeriodo.SetLoteFechado(QStringLiteral("N"));
        mesmoPeriodo.CalculaReproducaoMaternidade();
        mesmoPeriodo.CalculaFase(6);
        const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
        const struct {
            int pagina, indice;
            double valor, minimo, maximo;
            const char* foto;
        } mostrados[] = {{0, 3, mesmoPeriodo.Reproducao().TaxaParicao, 75, 96, "painel-reproducao"},
                         {5, 4, mesmoPeriodo.Fase(6).ConvAlimentar, 2.4, 3.0, "painel-terminacao"}};
        for (const auto& m : mostrados) {
            tela.CalculaPagina(m.pagina);
            for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
            const QString texto = tela.RotulosIndices(m.pagina).valor[size_t(m.indice)]->text();
            for (const QLabel* titulo : tela.RotulosIndices(m.pagina).titulo) EXPECT_FALSE(titulo->text().trimmed().isEmpty()) << m.foto;
            bool ok = false;
            EXPECT_NEAR(brasil.toDouble(texto, &ok), m.valor, 0.01) << m.foto << ": " << texto.toStdString();
            EXPECT_TRUE(ok) << texto.toStdString();
            EXPECT_TRUE(m.valor >= m.minimo && m.valor <= m.maximo) << m.foto << ": " << m.valor << " de "
                                                                    << tela.Limites().inicio.toString(Qt::ISODate).toStdString();
            const QString fotos = qEnvironmentVariable("MIREL_SHOTS");
            if (!fotos.isEmpty() && QDir().mkpath(fotos))
                tela.grab().save(fotos + QLatin1Char('/') + QLatin1String(m.foto) + QStringLiteral(".png"));
        }
    }

    // the card of an open nursery lot: days in the phase and age counted, exits without deaths
    // apart, the projected weight named by its age
    QSqlQuery l = c().Executa(QStringLiteral(
        "SELECT FIRST 1 M.cdLote FROM emrMovAnimais M JOIN emrLote L ON L.cdLote = M.cdLote WHERE M.cdEmpresa = 1 AND M.cdFase = 4 "
        "AND L.flSituacao = '4' GROUP BY M.cdLote HAVING SUM(M.qtAnimais) > 0 AND MIN(M.dtMovimentacao) <= ") + d(hoje.addDays(-10)) +
                                 QStringLiteral(" ORDER BY MIN(M.dtMovimentacao)"));
    ASSERT_TRUE(l.next()) << "an open nursery lot at least ten days in the phase";
    const QString lote = l.value(0).toString();
    TvdQuery ficha(&c());
    TmrSQLDesempenhoLote::RetornaFichaLote(ficha, lote, QStringLiteral("4"));
    ASSERT_FALSE(ficha.IsEmpty());
    const auto v = [&](const char* campo) { return ficha.FieldByName(QLatin1String(campo)); };
    const double dias = v("DiasFase").AsFloat(), idade = v("IdadeAtual").AsFloat(), entrada = v("IdadeEntrada").AsFloat();
    EXPECT_FALSE(v("IdadeAtual").IsNull());
    EXPECT_GE(dias, 10) << "the lot came in at least ten days ago";
    EXPECT_LE(dias, 40);
    EXPECT_NEAR(idade - dias, entrada, 1.0) << "the age today is the entry age and the days in the phase";
    EXPECT_GE(idade, 40);
    EXPECT_LE(idade, 80);
    EXPECT_GE(v("Saldo").AsInteger(), 1);
    EXPECT_EQ(v("TotalEntradas").AsInteger() - v("Saldo").AsInteger(), v("TotalSaidas").AsInteger() + v("SaiMorte").AsInteger())
        << "what came in is what is there and what left, deaths included";
    if (!v("IdadeMeta").IsNull())
        EXPECT_EQ(TmrSQLDesempenhoLote::RotuloPesoAosXDias(v("IdadeMeta").AsString()),
                  QStringLiteral("Peso aos %1 dias").arg(v("IdadeMeta").AsString().trimmed()));
    ficha.Close();

    // every figure line of the card, per lot: the range a farrow-to-finish farm's lot has there
    // (no purchases, no hospital, nothing given away; a nursery lot goes over to the next phase
    // whole, a finishing lot leaves sold). A lot still holding animals gains by its exits and by
    // its stock's projected weight today: its daily gain and conversion are a farm's too.
    struct TLinha {
        const char* campo;
        double minimo, maximo;
    };
    const std::vector<TLinha> comuns{{"EntCompra", 0, 0},   {"EntDesmame", 0, 0},     {"EntTransfHospital", 0, 0}, {"SaiDoacao", 0, 0},
                                     {"SaiAutoConsumo", 0, 0}, {"SaiReposicao", 0, 0}, {"SaiTransfHospital", 0, 0}, {"PesoNasc", 1, 2},
                                     {"PercMortalidade", 0, 6}, {"TotalEntradas", 20, 800}, {"EntTransfFase", 20, 800}};
    struct TFicha {
        std::string nome;
        QString fase, sql;
        std::vector<TLinha> linhas;
    };
    const QString loteAberto = QStringLiteral(
        "SELECT FIRST 1 M.cdLote FROM emrMovAnimais M JOIN emrLote L ON L.cdLote = M.cdLote WHERE M.cdEmpresa = 1 AND M.cdFase = %1 "
        "AND L.flSituacao = '%1' GROUP BY M.cdLote HAVING SUM(M.qtAnimais) > 0 AND MIN(M.dtMovimentacao) <= %2 ORDER BY MIN(M.dtMovimentacao) %3");
    const std::vector<TFicha> fichas{
        {"creche aberta", QStringLiteral("4"), loteAberto.arg(4).arg(d(hoje.addDays(-10)), QString()),
         {{"IdadeEntrada", 35, 65}, {"PesoEntrada", 8, 16}, {"SaiVenda", 0, 0}, {"SaiTransfFase", 0, 0}, {"Saldo", 20, 800},
          {"IdadeAtual", 45, 85}, {"DiasFase", 10, 35}, {"RacaoLeitao", 3, 35}, {"GanhoPesoLeitao", 3, 20}, {"GPD", 0.3, 0.75},
          {"ConvAlimentar", 1.2, 2.0}}},
        {"terminação aberta", QStringLiteral("6"), loteAberto.arg(6).arg(d(hoje.addDays(-30)), QStringLiteral("DESC")),
         {{"IdadeEntrada", 95, 130}, {"PesoEntrada", 45, 75}, {"SaiTransfFase", 0, 0}, {"Saldo", 20, 800}, {"IdadeAtual", 125, 200},
          {"DiasFase", 30, 90}, {"RacaoLeitao", 45, 230}, {"GanhoPesoLeitao", 20, 80}, {"GPD", 0.6, 1.2}, {"ConvAlimentar", 2.3, 3.3}}},
        {"terminação vendida", QStringLiteral("6"),
         QStringLiteral("SELECT FIRST 1 H.cdLote FROM emrHistoricoLote H JOIN emrLote L ON L.cdLote = H.cdLote WHERE H.cdFase = 6 "
                        "AND L.flSituacao = 'F' AND H.dtSaida <= %1 ORDER BY H.dtSaida DESC").arg(d(hoje.addDays(-1))),
         {{"IdadeEntrada", 95, 130}, {"PesoEntrada", 45, 75}, {"SaiVenda", 20, 800}, {"SaiTransfFase", 0, 0}, {"Saldo", 0, 0},
          {"IdadeSaida", 140, 190}, {"PesoSaida", 100, 135}, {"PesoSaidaVenda", 100, 135}, {"GanhoPesoLeitao", 40, 80},
          {"DiasFase", 55, 95}, {"RacaoLeitao", 130, 230}, {"GPD", 0.7, 1.2}, {"ConvAlimentar", 2.4, 3.0}}}};
    for (const TFicha& f : fichas) {
        QSqlQuery q = c().Executa(f.sql);
        ASSERT_TRUE(q.next()) << f.nome;
        const QString cd = q.value(0).toString();
        q = QSqlQuery();
        TvdQuery card(&c());
        TmrSQLDesempenhoLote::RetornaFichaLote(card, cd, f.fase);
        ASSERT_FALSE(card.IsEmpty()) << f.nome;
        std::string todas;
        for (const TLinha& linha : comuns) todas += std::string(linha.campo) + "=" + card.FieldByName(QLatin1String(linha.campo)).AsString().toStdString() + " ";
        for (const TLinha& linha : f.linhas) todas += std::string(linha.campo) + "=" + card.FieldByName(QLatin1String(linha.campo)).AsString().toStdString() + " ";
        std::vector<TLinha> linhas = comuns;
        linhas.insert(linhas.end(), f.linhas.begin(), f.linhas.end());
        for (const TLinha& linha : linhas) {
            const TvdField campo = card.FieldByName(QLatin1String(linha.campo));
            const double valor = campo.AsFloat();
            EXPECT_TRUE(!campo.IsNull() && valor >= linha.minimo && valor <= linha.maximo)
                << f.nome << " (lote " << cd.toStdString() << "), " << linha.campo << ": " << (campo.IsNull() ? std::string("vazio") : std::to_string(valor))
                << " fora de " << linha.minimo << " a " << linha.maximo << "\n" << todas;
        }
        // what came in is what is there and what left, deaths apart
        EXPECT_EQ(card.FieldByName(QStringLiteral("TotalEntradas")).AsInteger() - card.FieldByName(QStringLiteral("Saldo")).AsInteger(),
                  card.FieldByName(QStringLiteral("TotalSaidas")).AsInteger() + card.FieldByName(QStringLiteral("SaiMorte")).AsInteger())
            << f.nome;
        card.Close();
    }
}

// Each figure on the lot card's page has its caption on its line, to its left: a label, or a field
// whose text is a caption the card writes (the location, the weight projected to an age).
TEST(FichaDoLote, CadaLinhaTemSeuRotulo) {
    QFile arquivo(Pastas::ArquivoCompartilhado(QStringLiteral("reports/mrFichaLote.rtm")));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly)) << arquivo.fileName().toStdString();
    const QJsonArray componentes =
        QJsonDocument::fromJson(arquivo.readAll()).object().value(QStringLiteral("bandas")).toObject().value(QStringLiteral("detalhe")).toObject().value(
            QStringLiteral("componentes")).toArray();
    ASSERT_GT(componentes.size(), 40);
    const auto rotulo = [](const QJsonObject& c) {
        return c.value(QStringLiteral("tipo")).toString() == QLatin1String("rotulo") ||
               (c.value(QStringLiteral("tipo")).toString() == QLatin1String("campo") &&
                (c.value(QStringLiteral("campo")).toString().startsWith(QLatin1String("Texto")) ||
                 c.value(QStringLiteral("aoObterTexto")).toString() == QLatin1String("eventoGetTraducaoPesoXDias")));
    };
    std::vector<QJsonObject> todos;
    for (const QJsonValue& v : componentes) todos.push_back(v.toObject());
    QStringList sem;
    int campos = 0;
    for (const QJsonObject& c : todos) {
        if (c.value(QStringLiteral("tipo")).toString() != QLatin1String("campo") || rotulo(c)) continue;
        ++campos;
        const double topo = c.value(QStringLiteral("topo")).toDouble(), esquerda = c.value(QStringLiteral("esquerda")).toDouble();
        // the nearest component to its left on its line
        const QJsonObject* vizinho = nullptr;
        double maisPerto = -1;
        for (const QJsonObject& o : todos) {
            const double e = o.value(QStringLiteral("esquerda")).toDouble();
            if (std::abs(o.value(QStringLiteral("topo")).toDouble() - topo) > 0.1 || e >= esquerda || e <= maisPerto) continue;
            maisPerto = e;
            vizinho = &o;
        }
        if (!vizinho || !rotulo(*vizinho)) sem << c.value(QStringLiteral("campo")).toString();
    }
    EXPECT_GT(campos, 30);
    EXPECT_TRUE(sem.isEmpty()) << sem.join(QStringLiteral(", ")).toStdString();
}

TEST_F(GranjaGerada, UmAnoInteiroTemOsEventosDeUmRebanhoEstavel) {
    // per sow and year, the rates a 5,000-sow farm shows as 13,000 coverings, 12,000
    // farrowings, 12,500 weanings and 50,000 to 100,000 lot movements
    const TContagemAno a = ContagensPorAno(c(), 1).value(2024);
    const double n = ParametrosGranjaDemonstracao().matrizes;
    EXPECT_GE(a.coberturas / n, 2.4);
    EXPECT_LE(a.coberturas / n, 3.0);
    EXPECT_GE(a.partos / n, 2.2);
    EXPECT_LE(a.partos / n, 2.7);
    EXPECT_GE(a.desmames / n, 2.2);
    EXPECT_LE(a.desmames / n, 2.9);
    EXPECT_GE(a.movimentosLote / n, 10.0);
    EXPECT_LE(a.movimentosLote / n, 20.0);
    EXPECT_GT(a.descartes, 0);
    EXPECT_GT(a.entradas, 0);
    EXPECT_GT(escalar(c(), QStringLiteral("SELECT COUNT(*) FROM emrMovMaternidade")), 0);
    // the week's feed of the sow phases and of the lots
    EXPECT_GT(escalar(c(), QStringLiteral("SELECT COUNT(*) FROM efabLancamentoRacao WHERE cdLote IS NULL AND cdFase IN (1, 2) AND qtRacao < 0")), 0);
    EXPECT_GT(escalar(c(), QStringLiteral("SELECT COUNT(DISTINCT cdFase) FROM efabLancamentoRacao WHERE cdLote IS NOT NULL AND qtRacao < 0")), 3);
    // nurse sows: a nurse covering and farrowing, and the piglets moved onto it
    EXPECT_GT(escalar(c(), QStringLiteral("SELECT COUNT(*) FROM emrMovMaternidade M JOIN emrParto P ON P.cdParto = M.cdPartoDestino "
                                          "JOIN emrCobertura C ON C.cdCobertura = P.cdCobertura WHERE C.flMaeDeLeite = 'S'")),
              0);
    EXPECT_GT(escalar(c(), QStringLiteral("SELECT COUNT(*) FROM emrDesmame WHERE flDesmameParcial = 'S'")), 0);
    EXPECT_GT(escalar(c(), QStringLiteral("SELECT COUNT(*) FROM emrOcorrencia WHERE cdTipoOcorrencia IN (3, 4)")), 0);
}

// The herd covers steadily week after week: replacement gilts fill the weeks the weaned sows leave
// short, so no week of the generated span falls far below the farm's mean (a 200-sow farm covers
// about 10 a week; before, some weeks had 3).
TEST_F(GranjaGerada, CoberturasDeCadaSemanaPertoDaMediaDaGranja) {
    const TParametrosGranja p = ParametrosGranjaDemonstracao();
    const QDate inicio = p.fim.addYears(-p.anos).addDays(1);
    QDate segunda = inicio;
    while (segunda.dayOfWeek() != Qt::Monday) segunda = segunda.addDays(1);
    std::map<QDate, int> semanas;
    for (QDate s = segunda; s.addDays(6) <= p.fim; s = s.addDays(7)) semanas[s] = 0;
    ASSERT_GT(semanas.size(), 100u);
    QSqlQuery q = c().Executa(QStringLiteral("SELECT dtCobertura FROM emrCobertura WHERE cdEmpresa = 1 AND COALESCE(flMaeDeLeite, 'N') <> 'S' "
                                             "AND dtCobertura >= ") + d(segunda) + QStringLiteral(" AND dtCobertura <= ") + d(p.fim));
    while (q.next()) {
        const QDate dia = q.value(0).toDate();
        const auto it = semanas.find(dia.addDays(1 - dia.dayOfWeek()));
        if (it != semanas.end()) ++it->second;
    }
    double soma = 0;
    for (const auto& [s, n] : semanas) soma += n;
    const double media = soma / double(semanas.size());
    EXPECT_GE(media, p.matrizes * 2.4 / 52);
    EXPECT_LE(media, p.matrizes * 3.0 / 52);
    QStringList baixas;
    for (const auto& [s, n] : semanas)
        if (n < 0.75 * media) baixas << s.toString(Qt::ISODate) + QStringLiteral(": ") + QString::number(n);
    EXPECT_TRUE(baixas.isEmpty()) << "média " << media << " por semana; abaixo de 75 %: " << baixas.join(QStringLiteral(", ")).toStdString();
}

// One row of the sow histories the event forms read (every sow of the farm at once).
struct TLinhaHistorico {
    int matriz = 0;
    QDate data;
    QChar flag;
    int codigo = 0;
    QString estado, situacao;
};

std::vector<TLinhaHistorico> historicos(TvdConnection& c, const QDate& limite) {
    TvdQuery q(&c);
    mrSQLFirebird.PreencheDadosMatriz(q, QString(), limite, QLatin1Char('2'));
    std::vector<TLinhaHistorico> r;
    for (q.First(); !q.Eof(); q.Next()) {
        TLinhaHistorico l;
        l.matriz = int(q.FieldByName(QStringLiteral("cdMatriz")).AsInteger());
        l.data = q.FieldByName(QStringLiteral("Data")).AsDate();
        const QString flag = q.FieldByName(QStringLiteral("Flag")).AsString().trimmed();
        l.flag = flag.isEmpty() ? QChar() : flag.at(0);
        l.codigo = int(q.FieldByName(QStringLiteral("Codigo")).AsInteger());
        l.estado = q.FieldByName(QStringLiteral("EstadoReprodutivo")).AsString().trimmed();
        l.situacao = q.FieldByName(QStringLiteral("Situacao")).AsString().trimmed();
        r.push_back(l);
    }
    std::reverse(r.begin(), r.end());  // opened newest first
    return r;
}

std::map<int, int> mapa(TvdConnection& c, const QString& sql) {
    std::map<int, int> r;
    QSqlQuery q = c.Executa(sql);
    while (q.next()) r[q.value(0).toInt()] = q.value(1).isNull() ? -1 : q.value(1).toInt();
    return r;
}

// Each complete weaning carries the litter's deaths, piglets received and given up to it, as the weaning
// form fills them, so the farm shows a pre-weaning mortality in the usual range.
TEST_F(GranjaGerada, DesmamesTrazemAsMortesEMovimentosDaNinhada) {
    const QString ninhada = QStringLiteral(
        "SELECT D.cdDesmame, %1 FROM emrDesmame D JOIN emrParto P ON P.cdCobertura = D.cdCobertura WHERE D.cdEmpresa = 1 "
        "AND D.flDesmameParcial = 'N'");
    const auto gravado = [&](const char* coluna) { return mapa(c(), ninhada.arg(QStringLiteral("D.") + QLatin1String(coluna))); };
    const auto contado = [&](const QString& soma) { return mapa(c(), ninhada.arg(QStringLiteral("COALESCE((") + soma + QStringLiteral("), 0)"))); };
    const QString ate = QStringLiteral(" AND X.dtMovimentacao <= D.dtDesmame");
    struct Caso {
        const char* coluna;
        QString soma;
    };
    for (const Caso& k : {Caso{"nuMorto", QStringLiteral("SELECT SUM(ABS(X.qtAnimais)) FROM emrMovAnimais X WHERE X.cdRelacionado = P.cdParto "
                                                         "AND X.flTipo = 'O' AND X.cdFase = 2") + ate},
                          Caso{"nuRecebido", QStringLiteral("SELECT SUM(X.qtAnimais) FROM emrMovMaternidade X WHERE X.cdPartoDestino = P.cdParto") + ate},
                          Caso{"nuDoado", QStringLiteral("SELECT SUM(X.qtAnimais) FROM emrMovMaternidade X WHERE X.cdPartoOrigem = P.cdParto") + ate}}) {
        SCOPED_TRACE(k.coluna);
        const auto g = gravado(k.coluna), e = contado(k.soma);
        ASSERT_FALSE(g.empty());
        QStringList falhas;
        for (const auto& [desmame, n] : g)
            if (e.at(desmame) != n) falhas << QStringLiteral("desmame %1: %2, a ninhada tem %3").arg(desmame).arg(n).arg(e.at(desmame));
        EXPECT_TRUE(falhas.isEmpty()) << primeiras(falhas).toStdString();
    }
    const double mortos = double(escalar(c(), QStringLiteral("SELECT SUM(nuMorto) FROM emrDesmame WHERE cdEmpresa = 1 AND flDesmameParcial = 'N'")));
    const double vivos = double(escalar(c(), QStringLiteral("SELECT SUM(P.nuVivo + P.nuRecebido) FROM emrParto P WHERE P.cdEmpresa = 1 AND EXISTS "
                                                            "(SELECT 1 FROM emrDesmame D WHERE D.cdCobertura = P.cdCobertura AND D.flDesmameParcial = 'N')")));
    ASSERT_GT(vivos, 0);
    EXPECT_GE(mortos / vivos, 0.05);
    EXPECT_LE(mortos / vivos, 0.15);
}

TEST_F(GranjaGerada, HistoricoDeCadaMatrizPassaNaOrdemDosEventos) {
    // Each event in its place in the sow's life: cycle by cycle, the coverings and losses,
    // then the farrowing, the piglet events and the weanings; the exit last. In that order
    // every date must pass the check the entry forms make against the neighbouring events.
    const auto coberturas = mapa(c(), QStringLiteral("SELECT cdCobertura, Ciclo FROM emrCobertura"));
    const auto partos = mapa(c(), QStringLiteral("SELECT cdParto, Ciclo FROM emrParto"));
    const auto desmames = mapa(c(), QStringLiteral("SELECT cdDesmame, Ciclo FROM emrDesmame"));
    const auto parciais = mapa(c(), QStringLiteral("SELECT cdDesmame, IIF(flDesmameParcial = 'S', 1, 0) FROM emrDesmame"));
    const auto mortes = mapa(c(), QStringLiteral("SELECT M.cdMovAnimais, P.Ciclo FROM emrMovAnimais M JOIN emrParto P ON P.cdParto = M.cdRelacionado "
                                                 "WHERE M.flTipo = 'O' AND M.cdFase = 2"));
    const auto doacoes = mapa(c(), QStringLiteral("SELECT M.cdMovMaternidade, P.Ciclo FROM emrMovMaternidade M JOIN emrParto P ON P.cdParto = M.cdPartoOrigem"));
    const auto recebidos = mapa(c(), QStringLiteral("SELECT M.cdMovMaternidade, P.Ciclo FROM emrMovMaternidade M JOIN emrParto P ON P.cdParto = M.cdPartoDestino"));
    const auto ocorrencias = mapa(c(), QStringLiteral("SELECT O.cdOcorrencia, C.Ciclo FROM emrOcorrencia O LEFT JOIN emrCobertura C ON C.cdCobertura = O.cdCobertura"));
    // A nurse cycle (a nurse covering and farrowing, the piglets received, their weaning) keeps
    // the cycle number of the litter the sow weaned just before it, and follows that litter.
    const QString ama = QStringLiteral("IIF(C.flMaeDeLeite = 'S', 1, 0)");
    const auto amaPartos = mapa(c(), QStringLiteral("SELECT P.cdParto, %1 FROM emrParto P LEFT JOIN emrCobertura C ON C.cdCobertura = P.cdCobertura").arg(ama));
    const auto amaDesmames = mapa(c(), QStringLiteral("SELECT D.cdDesmame, %1 FROM emrDesmame D LEFT JOIN emrCobertura C ON C.cdCobertura = D.cdCobertura").arg(ama));
    const auto amaMortes = mapa(c(), QStringLiteral("SELECT M.cdMovAnimais, %1 FROM emrMovAnimais M JOIN emrParto P ON P.cdParto = M.cdRelacionado "
                                                    "LEFT JOIN emrCobertura C ON C.cdCobertura = P.cdCobertura WHERE M.flTipo = 'O' AND M.cdFase = 2").arg(ama));
    const auto amaDoacoes = mapa(c(), QStringLiteral("SELECT M.cdMovMaternidade, %1 FROM emrMovMaternidade M JOIN emrParto P ON P.cdParto = M.cdPartoOrigem "
                                                     "LEFT JOIN emrCobertura C ON C.cdCobertura = P.cdCobertura").arg(ama));
    const auto amaRecebidos = mapa(c(), QStringLiteral("SELECT M.cdMovMaternidade, %1 FROM emrMovMaternidade M JOIN emrParto P ON P.cdParto = M.cdPartoDestino "
                                                       "LEFT JOIN emrCobertura C ON C.cdCobertura = P.cdCobertura").arg(ama));
    const auto amaOcorrencias = mapa(c(), QStringLiteral("SELECT O.cdOcorrencia, %1 FROM emrOcorrencia O LEFT JOIN emrCobertura C ON C.cdCobertura = O.cdCobertura").arg(ama));
    constexpr int kFim = 1 << 20;
    auto ciclo = [&](const std::map<int, int>& m, int k) {
        const auto it = m.find(k);
        return it == m.end() || it->second < 0 ? kFim : it->second;
    };
    auto deAma = [](const std::map<int, int>& m, int k) {
        const auto it = m.find(k);
        return it != m.end() && it->second == 1 ? 1 : 0;
    };
    struct TPosicao {
        int ciclo, etapa;
        QDate data;
        int codigo;
        QChar flag;
        int ama = 0;
    };
    std::map<int, std::vector<TPosicao>> vidas;
    for (const TLinhaHistorico& l : historicos(c(), fim())) {
        TPosicao p{0, 0, l.data, l.codigo, l.flag};
        switch (l.flag.unicode()) {
            case 'E': break;
            case 'C': p = {ciclo(coberturas, l.codigo), 1, l.data, l.codigo, l.flag}; break;
            case 'P':
            case 'L': p = {ciclo(partos, l.codigo), 2, l.data, l.codigo, l.flag, deAma(amaPartos, l.codigo)}; break;
            case 'O': p = {ciclo(mortes, l.codigo), 3, l.data, l.codigo, l.flag, deAma(amaMortes, l.codigo)}; break;
            case 'S': p = {ciclo(doacoes, l.codigo), 3, l.data, l.codigo, l.flag, deAma(amaDoacoes, l.codigo)}; break;
            case 'R': p = {ciclo(recebidos, l.codigo), 3, l.data, l.codigo, l.flag, deAma(amaRecebidos, l.codigo)}; break;
            // a partial weaning is one more piglet event of the litter; the final one closes it
            case 'D':
                p = {ciclo(desmames, l.codigo), parciais.at(l.codigo) == 1 ? 3 : 4, l.data, l.codigo, l.flag, deAma(amaDesmames, l.codigo)};
                break;
            case 'V': p = {kFim, 6, l.data, l.codigo, l.flag}; break;
            default: {
                // losses of a covering sit among the coverings; a discard or death ends its cycle
                const bool perda = l.flag == QLatin1Char('3') || l.flag == QLatin1Char('4') || l.flag == QLatin1Char('7');
                p = {ciclo(ocorrencias, l.codigo), perda ? 1 : 5, l.data, l.codigo, l.flag, perda ? 0 : deAma(amaOcorrencias, l.codigo)};
            }
        }
        vidas[l.matriz].push_back(p);
    }
    ASSERT_GE(vidas.size(), size_t(ParametrosGranjaDemonstracao().matrizes));
    QStringList falhas;
    for (auto& [matriz, vida] : vidas) {
        std::stable_sort(vida.begin(), vida.end(), [](const TPosicao& a, const TPosicao& b) {
            return std::tie(a.ciclo, a.ama, a.etapa, a.data, a.codigo) < std::tie(b.ciclo, b.ama, b.etapa, b.data, b.codigo);
        });
        QList<TEventoHistorico> h;
        for (const TPosicao& p : vida) h << TEventoHistorico{p.flag, p.data};
        for (int i = 0; i < h.size(); ++i) {
            const TVizinhosEvento v = VizinhosDoEvento(h, i);
            const auto r = AvaliaDataEvento(h[i].data, v.anterior, v.proximo, QString(h[i].flag));
            if (r.recusado)
                falhas << QStringLiteral("matriz %1: %2 de %3 (%4 %5)")
                              .arg(matriz)
                              .arg(h[i].flag)
                              .arg(h[i].data.toString(Qt::ISODate), r.mensagem, r.valores.join(QStringLiteral(", ")));
        }
    }
    EXPECT_TRUE(falhas.isEmpty()) << primeiras(falhas).toStdString();
}

TEST_F(GranjaGerada, EstadoCiclosESituacaoSaoOsDoUltimoEvento) {
    const auto parciais = mapa(c(), QStringLiteral("SELECT cdDesmame, IIF(flDesmameParcial = 'S', 1, 0) FROM emrDesmame"));
    const auto ciclos = mapa(c(), QStringLiteral("SELECT cdMatriz, MAX(Ciclo) FROM emrCobertura GROUP BY cdMatriz"));
    struct TEsperado {
        QString estado = QStringLiteral("V"), situacao = QStringLiteral("A");
    };
    std::map<int, TEsperado> esperado;
    for (const TLinhaHistorico& l : historicos(c(), fim())) {
        TEsperado& e = esperado[l.matriz];
        // piglet events and partial weanings leave her nursing; a sale only follows her exit
        if (l.flag == QLatin1Char('O') || l.flag == QLatin1Char('S') || l.flag == QLatin1Char('R') || l.flag == QLatin1Char('V')) continue;
        if (l.flag == QLatin1Char('D') && parciais.at(l.codigo) == 1) continue;
        if (!l.estado.isEmpty()) e.estado = l.estado;
        if (l.situacao == QLatin1String("M") || l.situacao == QLatin1String("D")) e.situacao = l.situacao;
    }
    QStringList falhas;
    QSqlQuery q = c().Executa(QStringLiteral("SELECT cdMatriz, flEstadoReprodutivo, nuCiclos, flSituacao FROM emrMatriz WHERE cdEmpresa = 1"));
    int matrizes = 0;
    while (q.next()) {
        ++matrizes;
        const int m = q.value(0).toInt();
        const TEsperado e = esperado[m];
        const QString estado = q.value(1).toString().trimmed(), situacao = q.value(3).toString().trimmed();
        const int nuCiclos = q.value(2).toInt();
        const int ciclo = ciclos.count(m) ? ciclos.at(m) : 0;
        if (situacao != e.situacao) falhas << QStringLiteral("matriz %1: situação %2, esperada %3").arg(m).arg(situacao, e.situacao);
        if (situacao == QLatin1String("A") && estado != e.estado)
            falhas << QStringLiteral("matriz %1: estado %2, esperado %3").arg(m).arg(estado, e.estado);
        if (nuCiclos != ciclo) falhas << QStringLiteral("matriz %1: %2 ciclos, última cobertura do ciclo %3").arg(m).arg(nuCiclos).arg(ciclo);
    }
    EXPECT_GT(matrizes, ParametrosGranjaDemonstracao().matrizes);
    EXPECT_TRUE(falhas.isEmpty()) << primeiras(falhas).toStdString();
}

TEST_F(GranjaGerada, SaldosDeLotesENinhadasNuncaFicamNegativos) {
    QStringList falhas;
    // every lot in every phase after the farrowing unit (whose weaning exits carry the lot), day by day
    QSqlQuery q = c().Executa(QStringLiteral("SELECT cdLote, cdFase, dtMovimentacao, SUM(qtAnimais) FROM emrMovAnimais "
                                             "WHERE cdLote IS NOT NULL AND cdFase > 2 GROUP BY 1, 2, 3 ORDER BY 1, 2, 3"));
    std::map<std::pair<int, int>, qint64> saldo;
    int dias = 0;
    while (q.next()) {
        ++dias;
        qint64& s = saldo[{q.value(0).toInt(), q.value(1).toInt()}];
        s += q.value(3).toLongLong();
        if (s < 0)
            falhas << QStringLiteral("lote %1 fase %2 em %3: saldo %4")
                          .arg(q.value(0).toInt())
                          .arg(q.value(1).toInt())
                          .arg(q.value(2).toDate().toString(Qt::ISODate))
                          .arg(s);
    }
    EXPECT_GT(dias, 100);
    // a closed lot holds no animal
    QSqlQuery f = c().Executa(QStringLiteral("SELECT L.cdLote, (SELECT COALESCE(SUM(qtAnimais), 0) FROM emrMovAnimais M WHERE M.cdLote = L.cdLote AND M.cdFase > 2) "
                                             "FROM emrLote L WHERE L.flSituacao = 'F' AND L.cdEmpresa = 1"));
    while (f.next())
        if (f.value(1).toLongLong() != 0) falhas << QStringLiteral("lote %1 fechado com %2 animais").arg(f.value(0).toInt()).arg(f.value(1).toLongLong());
    // each litter: born alive + received - donated - dead - weaned, never below 0, 0 once weaned,
    // and the farrowing's counters equal to its piglet moves
    QSqlQuery n = c().Executa(QStringLiteral(
        "SELECT P.cdParto, P.nuVivo, P.nuRecebido, P.nuDoado, "
        "(SELECT COALESCE(SUM(qtAnimais), 0) FROM emrMovMaternidade WHERE cdPartoDestino = P.cdParto), "
        "(SELECT COALESCE(SUM(qtAnimais), 0) FROM emrMovMaternidade WHERE cdPartoOrigem = P.cdParto), "
        "(SELECT COALESCE(SUM(qtAnimais), 0) FROM emrMovAnimais WHERE flTipo = 'O' AND cdFase = 2 AND cdRelacionado = P.cdParto), "
        "(SELECT COALESCE(SUM(nuDesmamado), 0) FROM emrDesmame WHERE cdCobertura = P.cdCobertura), "
        "(SELECT COUNT(*) FROM emrDesmame WHERE cdCobertura = P.cdCobertura AND flDesmameParcial = 'N') FROM emrParto P"));
    qint64 naMaternidade = 0;
    while (n.next()) {
        const int parto = n.value(0).toInt();
        const qint64 s = n.value(1).toLongLong() + n.value(4).toLongLong() - n.value(5).toLongLong() + n.value(6).toLongLong() -
                         n.value(7).toLongLong();
        if (s < 0 || (n.value(8).toInt() > 0 && s != 0)) falhas << QStringLiteral("parto %1: saldo da leitegada %2").arg(parto).arg(s);
        if (n.value(8).toInt() == 0) naMaternidade += s;
        if (n.value(2).toLongLong() != n.value(4).toLongLong() || n.value(3).toLongLong() != n.value(5).toLongLong())
            falhas << QStringLiteral("parto %1: recebidos/doados %2/%3, movimentos %4/%5")
                          .arg(parto)
                          .arg(n.value(2).toLongLong())
                          .arg(n.value(3).toLongLong())
                          .arg(n.value(4).toLongLong())
                          .arg(n.value(5).toLongLong());
    }
    // the farrowing unit holds exactly the piglets of the litters not yet weaned
    EXPECT_EQ(escalar(c(), QStringLiteral("SELECT COALESCE(SUM(qtAnimais), 0) FROM emrMovAnimais WHERE cdFase = 2")), naMaternidade);
    EXPECT_TRUE(falhas.isEmpty()) << primeiras(falhas).toStdString();
}

// Every lot movement carries the animals' birth date, as the movement forms write it (the lot's
// mean in the phase): the lot reports count the entry and exit ages from it.
TEST_F(GranjaGerada, MovimentosDosLotesTrazemONascimentoDosAnimais) {
    QSqlQuery q = c().Executa(QStringLiteral(
        "SELECT flTipo, COUNT(*), SUM(IIF(dtNascimento IS NULL, 1, 0)), SUM(IIF(dtNascimento > dtMovimentacao, 1, 0)), "
        "MIN(IIF(qtAnimais < 0 AND cdFase >= 3, dtMovimentacao - dtNascimento, NULL)) "
        "FROM emrMovAnimais WHERE cdLote > 0 GROUP BY flTipo ORDER BY flTipo"));
    QStringList tipos;
    while (q.next()) {
        const QString tipo = q.value(0).toString().trimmed();
        tipos << tipo;
        EXPECT_EQ(q.value(2).toInt(), 0) << "sem nascimento, tipo " << tipo.toStdString() << " de " << q.value(1).toInt();
        EXPECT_EQ(q.value(3).toInt(), 0) << "nascidos depois do movimento, tipo " << tipo.toStdString();
        // the piglets leave a growing phase weaned at least: never on their birth day
        if (!q.value(4).isNull()) EXPECT_GT(q.value(4).toInt(), 0) << "tipo " << tipo.toStdString();
    }
    // weanings, deaths, phase and lot transfers, room transfers and sales
    EXPECT_EQ(tipos, (QStringList{"D", "F", "L", "O", "S", "V"}));
}

TEST_F(GranjaGerada, TransferenciasDeSalaLevamOLoteAOutraSalaDaMesmaFase) {
    QStringList falhas;
    // each exit row has its entry row: same lot and phase, the animals back, the rooms swapped,
    // two different rooms of that phase
    QSqlQuery p = c().Executa(QStringLiteral(
        "SELECT S.cdMovAnimais, S.cdLote, E.cdLote, S.cdFase, E.cdFase, S.qtAnimais, E.qtAnimais, S.cdSalaLote, S.cdSalaLote2, "
        "E.cdSalaLote, E.cdSalaLote2, SO.cdFase, SD.cdFase FROM emrMovAnimais S "
        "LEFT JOIN emrMovAnimais E ON E.cdMovAnimais2 = S.cdMovAnimais "
        "LEFT JOIN emrSala SO ON SO.cdSala = S.cdSalaLote LEFT JOIN emrSala SD ON SD.cdSala = S.cdSalaLote2 "
        "WHERE S.flTipo = 'S' AND S.qtAnimais < 0"));
    int transferencias = 0;
    while (p.next()) {
        ++transferencias;
        auto v = [&](int i) { return p.value(i).isNull() ? -1 : p.value(i).toInt(); };
        const bool par = v(1) == v(2) && v(3) == v(4) && v(5) == -v(6) && v(5) < 0 && v(7) == v(10) && v(8) == v(9);
        const bool salas = v(7) > 0 && v(8) > 0 && v(7) != v(8) && v(11) == v(3) && v(12) == v(3);
        if (!par || !salas) falhas << QStringLiteral("transferência de sala %1 (lote %2 fase %3 salas %4 -> %5)").arg(v(0)).arg(v(1)).arg(v(3)).arg(v(7)).arg(v(8));
    }
    EXPECT_GT(transferencias, 0);
    // no room of a lot's phase holds fewer than no animals on any day
    QSqlQuery q = c().Executa(QStringLiteral("SELECT cdLote, cdFase, COALESCE(cdSalaLote, 0), dtMovimentacao, SUM(qtAnimais) FROM emrMovAnimais "
                                             "WHERE cdLote IS NOT NULL AND cdFase > 2 GROUP BY 1, 2, 3, 4 ORDER BY 1, 2, 3, 4"));
    std::map<std::tuple<int, int, int>, qint64> saldo;
    while (q.next()) {
        qint64& s = saldo[{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt()}];
        s += q.value(4).toLongLong();
        if (s < 0)
            falhas << QStringLiteral("lote %1 fase %2 sala %3 em %4: saldo %5")
                          .arg(q.value(0).toInt())
                          .arg(q.value(1).toInt())
                          .arg(q.value(2).toInt())
                          .arg(q.value(3).toDate().toString(Qt::ISODate))
                          .arg(s);
    }
    EXPECT_TRUE(falhas.isEmpty()) << primeiras(falhas).toStdString();
}

TEST_F(GranjaGerada, RacaoCompradaComNotaCobreOsLancamentosEOEstoqueNuncaFicaNegativo) {
    QStringList falhas;
    // each ration's stock, day by day
    QSqlQuery q = c().Executa(QStringLiteral("SELECT cdRacao, dtLancamento, SUM(qtRacao) FROM efabLancamentoRacao WHERE cdEmpresa = 1 "
                                             "GROUP BY 1, 2 ORDER BY 1, 2"));
    std::map<int, double> estoque;
    while (q.next()) {
        double& e = estoque[q.value(0).toInt()];
        e += q.value(2).toDouble();
        if (e < -0.001)
            falhas << QStringLiteral("ração %1 em %2: estoque %3").arg(q.value(0).toInt()).arg(q.value(1).toDate().toString(Qt::ISODate)).arg(e);
    }
    ASSERT_EQ(estoque.size(), 6u);
    // the program's own stock reading agrees at the end date
    TvdQuery r(&c());
    for (const auto& [racao, kg] : estoque) {
        const double lido = mrSQLFirebird.RetornaEstoqueRacao(r, QString::number(racao), QStringLiteral("1"), fim());
        EXPECT_NEAR(lido, kg, 0.01) << "ração " << racao;
        EXPECT_GE(lido, 0) << "ração " << racao;
    }
    // every purchase on a purchase note of the supplier whose total is that of its items
    EXPECT_EQ(escalar(c(), QStringLiteral("SELECT COUNT(*) FROM efabLancamentoRacao L LEFT JOIN evdNota N ON N.cdNota = L.cdNota "
                                          "WHERE L.flTipoLancamento = 'C' AND (N.cdNota IS NULL OR N.flTipoNota <> 'S' "
                                          "OR N.cdEntidade IS DISTINCT FROM L.cdEntidade OR L.qtRacao <= 0)")),
              0);
    QSqlQuery n = c().Executa(QStringLiteral("SELECT N.cdNota, N.vlTotalNota, SUM(L.vlTotal), SUM(L.qtRacao * L.vlUnitario) FROM evdNota N "
                                             "JOIN efabLancamentoRacao L ON L.cdNota = N.cdNota GROUP BY 1, 2"));
    int notas = 0;
    while (n.next()) {
        ++notas;
        if (std::abs(n.value(1).toDouble() - n.value(2).toDouble()) > 0.01 || std::abs(n.value(2).toDouble() - n.value(3).toDouble()) > 0.01)
            falhas << QStringLiteral("nota %1: total %2, itens %3").arg(n.value(0).toInt()).arg(n.value(1).toDouble()).arg(n.value(2).toDouble());
    }
    EXPECT_GT(notas, 0);
    EXPECT_TRUE(falhas.isEmpty()) << primeiras(falhas).toStdString();
}

// The feed form looks a launch's ration up among the farm's rations of the lot's phase: every
// ration the farm launched is found there, as an alteration of its launch needs.
TEST_F(GranjaGerada, RacoesLancadasSaoAchadasPelaPesquisaDaFase) {
    QStringList falhas;
    int racoes = 0;
    for (int fase = 1; fase <= 6; ++fase) {
        QStringList sql;
        mrSQLFirebird.RetornaRacoes(sql, {}, {}, {}, QStringLiteral("N"), {}, fase);
        QSqlQuery achadas = c().Executa(sql.join(QLatin1Char(' ')));
        QSet<int> naFase;
        while (achadas.next()) naFase.insert(achadas.value(QStringLiteral("cdRacao")).toInt());
        QSqlQuery lancadas = c().Executa(QStringLiteral("SELECT DISTINCT L.cdRacao FROM efabLancamentoRacao L JOIN efabTipoRacao T "
                                                        "ON T.cdRacao = L.cdRacao AND T.cdEmpresa = L.cdEmpresa WHERE L.cdEmpresa = 1 AND T.") +
                                         RetornaCampoFase(fase) + QStringLiteral(" = 'S'"));
        while (lancadas.next()) {
            ++racoes;
            if (!naFase.contains(lancadas.value(0).toInt()))
                falhas << QStringLiteral("ração %1 não achada na fase %2").arg(lancadas.value(0).toInt()).arg(fase);
        }
    }
    EXPECT_EQ(racoes, 6);
    EXPECT_TRUE(falhas.isEmpty()) << primeiras(falhas).toStdString();
}

QStringList linhas(TvdConnection& c, const QString& sql) {
    QStringList r;
    QSqlQuery q = c.Executa(sql);
    while (q.next()) {
        QStringList campos;
        for (int i = 0; i < q.record().count(); ++i) campos << q.value(i).toString();
        r << campos.join(QLatin1Char('|'));
    }
    return r;
}

// The feed balances as the generator leaves them (the day's lot feed written with the balance
// trigger quiet, each ration's day recomputed once after the day's rows) are those a rebuild from
// the entries gives, day by day: on a small farm that still feeds its lots every day.
TEST(GeradorGranja, SaldosDaRacaoConferemComARecontagem) {
    const TRestauraAplicacao restaura;
    vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeFirebird);
    TAmbienteTeste amb;
    TBancoFazenda banco(amb);
    DefineEscritaSincrona(banco.Caminho(), QStringLiteral("SYSDBA"), QStringLiteral("masterkey"), false);
    TParametrosGranja p;
    p.matrizes = 20;
    p.anos = 1;
    p.fim = QDate(2024, 6, 30);
    GeraGranja(banco.Conexao(), p);
    TvdConnection& c = banco.Conexao();
    const QString consulta = QStringLiteral("SELECT cdRacao, cdEmpresa, data, vlCustoMediaPonderada, vlCustoUltimaCompra "
                                            "FROM efabSaldoRacao ORDER BY 1, 2, 3");
    const QStringList mantidos = linhas(c, consulta);
    // the lots' rations among them
    ASSERT_GT(escalar(c, QStringLiteral("SELECT COUNT(DISTINCT S.cdRacao) FROM efabSaldoRacao S JOIN efabLancamentoRacao L "
                                        "ON L.cdRacao = S.cdRacao AND L.dtLancamento = S.data WHERE L.cdLote IS NOT NULL")),
              0);
    TEscopoTransacao t(c);
    c.ExecutaComando(QStringLiteral("EXECUTE PROCEDURE SP_RECALCULA_SALDOS"));
    EXPECT_EQ(linhas(c, consulta), mantidos);
}

TEST_F(GranjaGerada, TabelasDeResumoConferemComARecontagem) {
    const QStringList consultas = {QStringLiteral("SELECT * FROM econResumoMatriz ORDER BY cdMatriz"),
                                   QStringLiteral("SELECT * FROM ECONMORTESPARTOS ORDER BY 1"),
                                   QStringLiteral("SELECT * FROM ECONDESMAMESPARCIAIS ORDER BY 1")};
    std::vector<QStringList> mantidas;
    for (const QString& s : consultas) mantidas.push_back(linhas(c(), s));
    ASSERT_GT(mantidas[0].size(), 0);
    ASSERT_GT(mantidas[1].size(), 0);
    ASSERT_GT(mantidas[2].size(), 0);
    TEscopoTransacao t(c());  // never committed: the farm stays as generated
    c().ExecutaComando(QStringLiteral("EXECUTE PROCEDURE SP_RECALCULA_RESUMOS"));
    for (size_t i = 0; i < consultas.size(); ++i) EXPECT_EQ(linhas(c(), consultas[int(i)]), mantidas[i]) << consultas[int(i)].toStdString();
}

}  // namespace
