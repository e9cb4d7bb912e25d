// A restore killed at each of its steps (SIGKILL in a second process, at the points the code
// names): a database file is always in place, the farm as it was is in it or in a kept copy, and
// the next restore removes what the killed one left and goes through.
#include "core/app/RestauracaoBackup.h"
#include "core/db/BackupFirebird.h"
#include "core/db/vdConnection.h"
#include "core/text/Mensagem.h"
#include "core/util/Sessao.h"
#include "maintenance/CopiasSeguranca.h"
#include "maintenance/MotorBackup.h"
#include "support/AmbienteTeste.h"
#include "support/ArquivoGuardado.h"
#include "support/BancoFazenda.h"
#include "support/NomeCaso.h"
#include "support/ProcessoFilho.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

enum class TCaminho { Motor, QualquerArquivo };

struct TCasoMorte {
    const char* nome;
    TCaminho caminho;
    const char* ponto;
};

constexpr int kMatrizesAntes = 25;   // the farm as it is before the restore
constexpr int kMatrizesCopia = 7;    // the farm in the copy restored over it

// The statement ends before the attachment does, or the file stays held by this process.
int Matrizes(const QString& arquivo) {
    auto c = TBancoTeste::AbreBanco(arquivo, QStringLiteral("contagem-") + arquivo);
    int n = -1;
    {
        QSqlQuery q = c->Executa(QStringLiteral("SELECT COUNT(*) FROM emrMatriz"));
        n = q.next() ? q.value(0).toInt() : -1;
    }
    c->Close();
    return n;
}

struct TSessaoRestauracao {
    TSessao antes = Sessao();
    QStringList mensagens;
    TSessaoRestauracao() {
        Sessao().cdSistema = QStringLiteral("10");
        Sessao().cdUsuario = QStringLiteral("0");
        DefineRespostaMensagens([this](TvdMsgType, const QString& texto) {
            mensagens << texto;
            return 6;
        });
    }
    ~TSessaoRestauracao() {
        DefineRespostaMensagens({});
        Sessao() = antes;
    }
};

// The restore of the copy over the farm's database, by one path.
bool Restaura(TCaminho caminho, const QString& pasta) {
    auto conexao = TBancoTeste::AbreBanco(pasta + QStringLiteral("/bdmr.fdb"), QStringLiteral("restauracao"));
    bool ok = false;
    if (caminho == TCaminho::Motor) {
        ok = RestauraCopiaSegurancaBanco(*conexao, pasta + QStringLiteral("/copia.fbk"));
    } else {
        TBancoRestaurado r = RecuperaCopia(*conexao, pasta + QStringLiteral("/copia.fbk"));
        ok = r.restaurou && SubstituiBancoRestaurado(*conexao, r).isEmpty();
    }
    conexao->Close();
    return ok;
}

// The copy restored over the farm (the model farm with kMatrizesCopia sows): every case restores the
// same one, so it is made once per model database, kept in the temp folder and copied into each
// test's folder; ctest runs each case in a process of its own. Empty when it could not be made.
// Its prefix is outside the model's, whose pruning would take it from under another process.
QString CopiaGuardada(std::string& falha) {
    const TArquivoGuardado guardada(QStringLiteral("mirel-restauracao-morta-"),
                                    AssinaturaScriptsBanco() + '-' + QByteArray::number(kMatrizesCopia), QStringLiteral(".fbk"));
    QLockFile trava(guardada.Caminho() + QStringLiteral(".lock"));
    if (!trava.lock()) return {};
    if (guardada.Existe()) return guardada.Caminho();
    TAmbienteTeste amb;
    TBancoFazenda fazenda(amb, QStringLiteral("bdmr.fdb"));
    for (int i = 1; i <= kMatrizesCopia; ++i)
        fazenda.Conexao().ExecutaComando(QStringLiteral("INSERT INTO emrMatriz (cdMatriz, cdEmpresa, Id1) VALUES (%1, 0, 'C%1')").arg(i));
    try {
        if (!GeraBackup(amb.Arquivo("bdmr.fdb"), amb.Arquivo("copia.fbk"), false, false,
                        {fazenda.Conexao().Usuario(), fazenda.Conexao().Senha()})) {
            falha = "a cópia não foi gerada";
            return {};
        }
    } catch (const EvdErro& e) {
        falha = e.Mensagem().toStdString();
        return {};
    }
    if (!guardada.Guarda(amb.Arquivo("copia.fbk"))) {
        falha = "a cópia não foi guardada";
        return {};
    }
    return guardada.Caminho();
}

class RestauracaoMorta : public ::testing::TestWithParam<TCasoMorte> {};

TEST_P(RestauracaoMorta, BancoNoLugarEGranjaGuardada) {
    const TCasoMorte& caso = GetParam();
    if (EhProcessoFilho()) {
        TSessaoRestauracao sessao;
        Restaura(caso.caminho, PastaProcessoFilho());
        ADD_FAILURE() << "o processo devia parar em " << caso.ponto;
        return;
    }
    TAmbienteTeste amb;
    TSessaoRestauracao sessao;
    const QString banco = amb.Arquivo("bdmr.fdb");
    std::string falha;
    const QString copia = CopiaGuardada(falha);
    ASSERT_FALSE(copia.isEmpty()) << falha;
    ASSERT_TRUE(QFile::copy(copia, amb.Arquivo("copia.fbk")));
    {
        TBancoFazenda fazenda(amb, QStringLiteral("bdmr.fdb"));
        for (int i = 1; i <= kMatrizesAntes; ++i)
            fazenda.Conexao().ExecutaComando(QStringLiteral("INSERT INTO emrMatriz (cdMatriz, cdEmpresa, Id1) VALUES (%1, 0, '%2%1')")
                                                 .arg(i)
                                                 .arg(i <= kMatrizesCopia ? QLatin1Char('C') : QLatin1Char('A')));
        fazenda.Conexao().Close();
    }
    {
        TProcessoFilho filho(amb.Pasta().chopped(1), QString::fromLatin1(caso.ponto));
        ASSERT_TRUE(filho.ChegaAoPonto()) << filho.Saida().toStdString();
        filho.Mata();
    }

    // A database at its name, and the farm as it was in it or in a kept copy.
    ASSERT_TRUE(QFileInfo::exists(banco));
    const int agora = Matrizes(banco);
    ASSERT_TRUE(agora == kMatrizesAntes || agora == kMatrizesCopia) << agora;
    if (agora != kMatrizesAntes) {
        bool guardada = false;
        for (const QString& copia : CopiasAnterioresBanco(banco)) guardada = guardada || Matrizes(copia) == kMatrizesAntes;
        EXPECT_TRUE(guardada) << "a granja de antes não ficou em nenhuma cópia";
    }

    // The next restore clears what the killed one left and goes through.
    sessao.mensagens.clear();
    ASSERT_TRUE(Restaura(caso.caminho, amb.Pasta().chopped(1))) << sessao.mensagens.join('\n').toStdString()
                                                                << QDir(amb.Pasta()).entryList(QDir::Files).join(',').toStdString();
    EXPECT_EQ(Matrizes(banco), kMatrizesCopia);
    EXPECT_TRUE(RestosRestauracao(banco).isEmpty()) << RestosRestauracao(banco).join(',').toStdString();
    EXPECT_FALSE(QFileInfo::exists(PastaRestauracao() + QStringLiteral("bdmr.FDB")));
    bool guardada = false;
    for (const QString& copia : CopiasAnterioresBanco(banco)) guardada = guardada || Matrizes(copia) == kMatrizesAntes;
    EXPECT_TRUE(guardada || agora == kMatrizesAntes) << "a granja de antes sumiu";
}

INSTANTIATE_TEST_SUITE_P(
    Pontos, RestauracaoMorta,
    ::testing::Values(TCasoMorte{"motor durante o servico", TCaminho::Motor, "restauracao-servico"},
                      TCasoMorte{"motor antes da copia anterior", TCaminho::Motor, "troca-antes-da-copia-anterior"},
                      TCasoMorte{"motor antes de renomear", TCaminho::Motor, "troca-antes-de-renomear"},
                      TCasoMorte{"motor depois de renomear", TCaminho::Motor, "troca-depois-de-renomear"},
                      TCasoMorte{"qualquer arquivo durante o servico", TCaminho::QualquerArquivo, "restauracao-servico"},
                      TCasoMorte{"qualquer arquivo antes da copia anterior", TCaminho::QualquerArquivo, "troca-antes-da-copia-anterior"},
                      TCasoMorte{"qualquer arquivo antes de renomear", TCaminho::QualquerArquivo, "troca-antes-de-renomear"},
                      TCasoMorte{"qualquer arquivo depois de renomear", TCaminho::QualquerArquivo, "troca-depois-de-renomear"}),
    [](const auto& info) { return NomeCaso(info.param.nome); });

}  // namespace
