// The benchmark file of farm 1 written whole and compared byte for byte; the cycle fix after an
// abortion, the services of one mating, the farm code and the checks that refuse an export.
#include "customers/bdporc/ExportacaoBDPORC.h"

#include "core/db/vdQuery.h"
#include "core/util/Excecoes.h"
#include "customers/bdporc/BDPORCTeste.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace TesteBDPORC {
namespace {

class ExportacaoBDPORC : public Base {
protected:
    TExportacaoBDPORC exportacao{conexao(), 1};
    QTemporaryDir pasta;

    QStringList coluna(const QString& sql) {
        TvdQuery q(&conexao());
        q.SQL() << sql;
        q.Open();
        QStringList r;
        for (; !q.Eof(); q.Next()) r << (q.Fields(0).IsNull() ? QStringLiteral("NULL") : q.Fields(0).AsString());
        return r;
    }
};

TEST_F(ExportacaoBDPORC, ArquivoIgualAoEscritoAMao) {
    QStringList passos;
    exportacao.PreencheTabelaBDPORC([&](const TPassoBDPORC& p) { passos << QString::number(p.posicao) + QLatin1Char(' ') + p.nome; });
    EXPECT_EQ(passos, (QStringList{"1 Matriz", "2 Coberturas", "8 Abortos", "3 Partos", "4 Recebimento de leitão", "5 Doação de leitão",
                                   "6 Mortes de leitão", "7 Desmames", "9 Mortes de Fêmea", "10 Vendas de Fêmea", "11 Reprodutor",
                                   "11 Mortes de Reprodutor", "12 Vendas de Reprodutor"}));
    const QDateTime agora(QDate(2025, 5, 7), QTime(9, 8, 7, 65));
    const QString caminho = exportacao.RetornaNomeArquivo(pasta.path() + QStringLiteral("/"), agora);
    EXPECT_EQ(caminho, pasta.path() + QStringLiteral("/COL-01123456-07052025090807065.VSI"));
    exportacao.GravaArquivoVSI(caminho);
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray lido = f.readAll();
    EXPECT_EQ(lido, BytesArquivo(kArquivoGranja1)) << lido.toStdString();
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{QFileInfo(caminho).fileName()});
}

// Each row of the table keeps its keys: the mating of three services, and the abortion's cycle
// fix that raises every later row of the sow once (not her exit, which takes her highest).
TEST_F(ExportacaoBDPORC, ServicosEAjusteDoAborto) {
    exportacao.PreencheTabelaBDPORC();
    const QString t = exportacao.Tabela();
    const QString m4 = QString::number(M4);
    EXPECT_EQ(coluna(QStringLiteral("SELECT ordemNoCiclo FROM ") + t + QStringLiteral(" WHERE codigo = 'C' AND ciclo = 1 AND cdMatriz = ") +
                     m4 + QStringLiteral(" ORDER BY ordemNoCiclo")),
              (QStringList{"11", "12", "13"}));
    EXPECT_EQ(coluna(QStringLiteral("SELECT codigo || ':' || ciclo FROM ") + t + QStringLiteral(" WHERE cdMatriz = ") + m4 +
                     QStringLiteral(" AND ordem > 0 ORDER BY ordem, data, ordemNoCiclo, dtRegistro")),
              (QStringList{"BA:3", "C:1", "C:1", "C:1", "P:1", "D:1", "C:2", "AB:2", "C:3", "P:3", "D:3"}));
    // a sow without an abortion keeps her cycles; boars have none
    EXPECT_EQ(coluna(QStringLiteral("SELECT DISTINCT ciclo FROM ") + t + QStringLiteral(" WHERE cdMatriz = ") + QString::number(rebanho->M1) +
                     QStringLiteral(" AND ordem = 2 ORDER BY 1")),
              (QStringList{"1", "2"}));
    EXPECT_EQ(coluna(QStringLiteral("SELECT DISTINCT COALESCE(ciclo, -1) FROM ") + t + QStringLiteral(" WHERE cdReprodutor IS NOT NULL")),
              QStringList{"-1"});
    // a second export starts from an empty table
    exportacao.PreencheTabelaBDPORC();
    EXPECT_EQ(coluna(QStringLiteral("SELECT COUNT(*) FROM ") + t), QStringList{QString::number(kArquivoGranja1.size())});
}

TEST_F(ExportacaoBDPORC, CodigoDaGranja) {
    for (const auto& [empresa, esperado] : {std::pair{1, "01123456"}, std::pair{3, "03123456"}, std::pair{123, "123123456"}}) {
        TExportacaoBDPORC e(conexao(), empresa);
        EXPECT_EQ(e.RetornaCodigoGranja(), QLatin1String(esperado)) << empresa;
    }
    rebanho->Executa(QStringLiteral("UPDATE emrConfig SET nuSerie = ' 4567 '"));
    EXPECT_EQ(TExportacaoBDPORC(conexao(), 2).RetornaCodigoGranja(), QStringLiteral("024567"));
    rebanho->Executa(QStringLiteral("UPDATE emrConfig SET nuSerie = 'SN-00123456'"));
}

// A blank serial stops the run after the table was filled and before any file is written.
TEST_F(ExportacaoBDPORC, SemNumeroDeSerieNadaEGravado) {
    rebanho->Executa(QStringLiteral("UPDATE emrConfig SET nuSerie = '   '"));
    struct Restaura {
        ~Restaura() { rebanho->Executa(QStringLiteral("UPDATE emrConfig SET nuSerie = 'SN-00123456'")); }
    } restaura;
    exportacao.PreencheTabelaBDPORC();
    try {
        exportacao.GravaArquivoVSI(exportacao.RetornaNomeArquivo(pasta.path()));
        ADD_FAILURE() << "exported without a serial";
    } catch (const EvdErro& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("No se informó al número de serie de esta base de datos"));
    }
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty());
}

// Farm 2 (sow 201, mapped breed) passes until an animal or an event of its own needs a code.
TEST_F(ExportacaoBDPORC, ConferenciaDosMapeamentos) {
    TExportacaoBDPORC granja1(conexao(), 1), granja2(conexao(), 2);
    EXPECT_FALSE(granja1.ExisteRacaSemMapeamento());
    EXPECT_FALSE(granja1.ExisteCausaSemMapeamento());
    EXPECT_FALSE(granja2.ExisteRacaSemMapeamento());
    EXPECT_FALSE(granja2.ExisteCausaSemMapeamento());

    // a boar of an unmapped breed
    rebanho->Executa(QStringLiteral("INSERT INTO emrRaca (cdRaca, nmRaca, flSituacao) VALUES (902, 'DUROC TESTE', 'A')"));
    rebanho->Executa(QStringLiteral("INSERT INTO emrReprodutor (cdReprodutor, cdEmpresa, cdRaca, Id1, dtEntrada, flSituacao) "
                                    "VALUES (9201, 2, 902, 'R201', '2024-01-01', 'A')"));
    EXPECT_TRUE(granja2.ExisteRacaSemMapeamento());
    EXPECT_FALSE(granja1.ExisteRacaSemMapeamento());
    rebanho->Executa(QStringLiteral("DELETE FROM emrReprodutor WHERE cdReprodutor = 9201"));
    rebanho->Executa(QStringLiteral("DELETE FROM emrRaca WHERE cdRaca = 902"));
    EXPECT_FALSE(granja2.ExisteRacaSemMapeamento());

    // an unmapped cause used only by sales does not block
    rebanho->Executa(QStringLiteral("INSERT INTO emrVenda (cdVenda, cdMatriz, dtVenda, flAnimal, cdEmpresa, cdCausa) VALUES (9201, ") +
                     QString::number(rebanho->M201) + QStringLiteral(", '2024-05-01', 'M', 2, 9003)"));
    EXPECT_FALSE(granja2.ExisteCausaSemMapeamento());
    // ... used by a return to heat, it does
    rebanho->Executa(QStringLiteral("INSERT INTO emrOcorrencia (cdOcorrencia, cdEmpresa, cdTipoOcorrencia, cdMatriz, dtOcorrencia, "
                                    "flAnimal, cdCausa) VALUES (9201, 2, 3, ") +
                     QString::number(rebanho->M201) + QStringLiteral(", '2024-05-01', 'M', 9003)"));
    EXPECT_TRUE(granja2.ExisteCausaSemMapeamento());
    EXPECT_FALSE(granja1.ExisteCausaSemMapeamento());
    rebanho->Executa(QStringLiteral("DELETE FROM emrOcorrencia WHERE cdOcorrencia = 9201"));
    rebanho->Executa(QStringLiteral("DELETE FROM emrVenda WHERE cdVenda = 9201"));
    // ... and so does a piglet exit in maternity without a piglet-loss code
    rebanho->Executa(QStringLiteral("INSERT INTO emrMovAnimais (cdMovAnimais, cdEmpresa, cdFase, flTipo, dtMovimentacao, qtAnimais, "
                                    "cdCausa) VALUES (9201, 2, 2, 'O', '2024-05-01', -1, 9001)"));
    EXPECT_TRUE(granja2.ExisteCausaSemMapeamento());
    rebanho->Executa(QStringLiteral("DELETE FROM emrMovAnimais WHERE cdMovAnimais = 9201"));
    EXPECT_FALSE(granja2.ExisteCausaSemMapeamento());
}

// The code column keeps only a code of the benchmark's list.
TEST_F(ExportacaoBDPORC, CodigoDoMapeamento) {
    const std::vector<TCodigoBDPORC> lista = CodigosBDPORC(conexao(), mbRaca);
    ASSERT_EQ(lista.size(), 2u);
    EXPECT_EQ(lista[0].Entrada(), QStringLiteral("LD - LANDRACE"));
    struct Caso {
        const char* texto;
        const char* codigo;
    };
    for (const Caso& c : {Caso{"LW - LARGE WHITE", "LW"}, Caso{"  lw ", "LW"}, Caso{"LD", "LD"}, Caso{"XX", ""}, Caso{"   ", ""},
                          Caso{"", ""}, Caso{"XX - LANDRACE", ""}})
        EXPECT_EQ(CodigoMapeamentoBDPORC(lista, QString::fromUtf8(c.texto)), QString::fromUtf8(c.codigo)) << c.texto;

    EXPECT_EQ(ItemMapeamentoBDPORC(1), QStringLiteral("Tipos de baja de lactación"));
    EXPECT_EQ(TituloMapeamentoBDPORC(2), QStringLiteral("Mapeo de Tipos de baja de reproductores"));
    // the piglet-loss kind lists the lactating causes and those used in maternity; the exit kind
    // the breeding-herd causes
    const auto codigos = [](const std::vector<TLinhaMapeamentoBDPORC>& linhas) {
        QStringList r;
        for (const auto& l : linhas) r << l.codigoMirel;
        return r;
    };
    EXPECT_TRUE(codigos(LinhasMapeamentoBDPORC(conexao(), mbCausaLeitao)).contains(QStringLiteral("9004")));
    EXPECT_FALSE(codigos(LinhasMapeamentoBDPORC(conexao(), mbCausaLeitao)).contains(QStringLiteral("9003")));
    EXPECT_TRUE(codigos(LinhasMapeamentoBDPORC(conexao(), mbCausaReprodutor)).contains(QStringLiteral("9002")));
    EXPECT_FALSE(codigos(LinhasMapeamentoBDPORC(conexao(), mbCausaReprodutor)).contains(QStringLiteral("9004")));
}

}  // namespace
}  // namespace TesteBDPORC
