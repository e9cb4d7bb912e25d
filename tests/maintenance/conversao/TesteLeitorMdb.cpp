#include "ArquivoJetTeste.h"
#include "TabelasAccessTeste.h"
#include "core/util/Excecoes.h"
#include "core/util/LinhaComando.h"
#include "maintenance/conversao/ConversaoFirebirdController.h"
#include "maintenance/conversao/LeitorMdb.h"
#include "support/AmbienteTeste.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace AccessTeste;

namespace {
TTabelaAccess TabelaTipada() {
    return Tabela("emrCausa",
                  {Campo("cdCausa"), Campo("nmCausa", TTipoCampoJet::Texto), Campo("nuOrdem", TTipoCampoJet::Inteiro),
                   Campo("vlPeso", TTipoCampoJet::Duplo), Campo("dtCadastro", TTipoCampoJet::DataHora),
                   Campo("flAtiva", TTipoCampoJet::Booleano), Campo("vlPreco", TTipoCampoJet::Moeda),
                   Campo("deObs", TTipoCampoJet::Texto), Campo("deHistorico", TTipoCampoJet::Memo),
                   Campo("blFoto", TTipoCampoJet::OLE)},
                  {{qint64(26), QStringLiteral("Morte súbita"), qint64(3), 12.5, DataHora(2024, 3, 15, 14, 30), true,
                    QStringLiteral("1234.5600"), QStringLiteral("O'Brien"), QStringLiteral("Linha 1; linha 2 çã"),
                    QByteArray("\x00\xff\x10", 3)},
                   {qint64(30), QVariant(), qint64(-2), -0.25, DataHora(2024, 3, 15), false, QStringLiteral("0.0100"), QVariant(),
                    QVariant(), QVariant()},
                   {qint64(31), QStringLiteral("Descarte"), QVariant(), QVariant(), QVariant(), false, QVariant(),
                    QStringLiteral("x"), QStringLiteral("curto"), QVariant()}});
}

class LeitorMdb : public ::testing::Test {
protected:
    void SetUp() override {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ArquivoJet4(TabelaTipada()));
    }
    TAmbienteTeste ambiente;
    QString caminho = ambiente.Arquivo("granja.mdb");
};
}  // namespace

TEST_F(LeitorMdb, TabelasComAsDoSistema) {
    auto leitor = AbreLeitorMdb(caminho);
    EXPECT_EQ(leitor->Tabelas(), (QStringList{"MSysObjects", "emrCausa"}));
    // mdb-tables lists the same user table
    const TResultadoComando r = TvdCommandLine::Executa("mdb-tables", {"-1", caminho});
    ASSERT_TRUE(r.Sucesso()) << r.saida.toStdString();
    EXPECT_EQ(r.saida.trimmed(), QStringLiteral("emrCausa"));
}

TEST_F(LeitorMdb, CamposETiposELinhasComNulos) {
    auto base = TConversaoFirebirdController::ConectaAccess(caminho);
    const TTabelaAccess& t = TConversaoFirebirdController::AbreTabela(*base, "EMRCAUSA");
    const TTabelaAccess esperada = TabelaTipada();
    ASSERT_EQ(t.campos.size(), esperada.campos.size());
    for (int i = 0; i < t.campos.size(); ++i) {
        EXPECT_EQ(t.campos[i].nome, esperada.campos[i].nome);
        EXPECT_EQ(t.campos[i].tipo, esperada.campos[i].tipo) << i;
    }
    ASSERT_EQ(t.linhas.size(), 3);
    for (int r = 0; r < 3; ++r)
        for (int i = 0; i < t.campos.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "linha " << r << " campo " << i);
            const QVariant& e = esperada.linhas[r][i];
            const QVariant& l = t.linhas[r][i];
            if (e.isNull()) EXPECT_TRUE(l.isNull()) << l.toString().toStdString();
            else if (e.typeId() == QMetaType::Double) EXPECT_DOUBLE_EQ(l.toDouble(), e.toDouble());
            else if (e.typeId() == QMetaType::QDateTime) EXPECT_EQ(l.toDateTime(), e.toDateTime());
            else if (esperada.campos[i].tipo == TTipoCampoJet::Moeda) EXPECT_DOUBLE_EQ(l.toString().toDouble(), e.toString().toDouble());
            else EXPECT_EQ(l, e);
        }
}

TEST_F(LeitorMdb, MesmasLinhasQueOMdbExport) {
    auto leitor = AbreLeitorMdb(caminho);
    const TTabelaAccess t = leitor->LeTabela("emrCausa");
    const TResultadoComando r =
        TvdCommandLine::Executa("mdb-export", {"-H", "-d", "|", "-q", "", "-b", "hex", "-D", "%Y-%m-%d %H:%M:%S", "-T", "%Y-%m-%d %H:%M:%S", caminho, "emrCausa"});
    ASSERT_TRUE(r.Sucesso()) << r.saida.toStdString();
    const QStringList linhas = r.saida.trimmed().split('\n');
    ASSERT_EQ(linhas.size(), t.linhas.size());
    for (int i = 0; i < linhas.size(); ++i) {
        const QStringList valores = linhas[i].split('|');
        ASSERT_EQ(valores.size(), t.campos.size()) << linhas[i].toStdString();
        for (int c = 0; c < valores.size(); ++c) {
            SCOPED_TRACE(linhas[i].toStdString());
            const QVariant& v = t.linhas[i][c];
            const QString& texto = valores[c];
            if (v.isNull()) EXPECT_TRUE(texto.isEmpty()) << c;
            else if (t.campos[c].tipo == TTipoCampoJet::DataHora) EXPECT_EQ(texto, v.toDateTime().toString("yyyy-MM-dd HH:mm:ss"));
            else if (t.campos[c].tipo == TTipoCampoJet::Booleano) EXPECT_EQ(texto == "1", v.toBool());
            else if (t.campos[c].tipo == TTipoCampoJet::OLE) EXPECT_EQ(texto.toUpper(), QString::fromLatin1(v.toByteArray().toHex()).toUpper());
            else if (v.typeId() == QMetaType::Double || t.campos[c].tipo == TTipoCampoJet::Moeda)
                EXPECT_DOUBLE_EQ(texto.toDouble(), v.toString().toDouble());
            else EXPECT_EQ(texto, v.toString());
        }
    }
}

TEST(LeitorMdbErros, ArquivoAusenteOuQueNaoEAccess) {
    TAmbienteTeste ambiente;
    try {
        AbreLeitorMdb(ambiente.Arquivo("falta.mdb"));
        ADD_FAILURE();
    } catch (const EvdErro& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Arquivo nao encontrado: ") + ambiente.Arquivo("falta.mdb"));
    }
    ambiente.EscreveArquivo("texto.mdb", QString(5000, 'x'));
    EXPECT_THROW(AbreLeitorMdb(ambiente.Arquivo("texto.mdb")), EvdErro);
    QFile f(ambiente.Arquivo("granja.mdb"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ArquivoJet4(Tabela("emrCausa", {Campo("cdCausa")}, {{qint64(1)}})));
    f.close();
    EXPECT_THROW(AbreLeitorMdb(ambiente.Arquivo("granja.mdb"))->LeTabela("emrMonta"), EvdErro);
}
