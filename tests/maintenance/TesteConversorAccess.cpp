#include "core/app/Email.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/db/MetodosBanco.h"
#include "core/util/Excecoes.h"
#include "core/util/IniFile.h"
#include "core/util/Pastas.h"
#include "core/util/SistemaIni.h"
#include "maintenance/ConversorAccessFirebird.h"
#include "maintenance/Manutencao.h"
#include "programs/ProgramaTeste.h"
#include "maintenance/conversao/ConversaoFirebirdController.h"
#include "maintenance/conversao/ScriptsConversao.h"
#include "support/AmbienteTeste.h"
#include "support/BancoFazenda.h"
#include "support/NomeCaso.h"
#include "support/ParLocal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include "ui/controls/TvdBitBtn.h"
#include <gtest/gtest.h>

// The Access file of these tests: every listed table of the edition, laid out as the schema
// lays it out, holding the seed rows of the farm database and one more row made here whose
// references point at rows of its parents (parents come first in the lists).
namespace {
struct TColunaModelo {
    TCampoAccess campo;
    bool obrigatoria = false;
    int tamanho = 0;
};

QList<QList<QVariant>> Linhas(TvdConnection& c, const QString& sql) {
    TvdQuery q(&c);
    q.SQL() << sql;
    q.Open();
    QList<QList<QVariant>> linhas;
    for (int r = 0; r < q.RecordCount(); ++r) {
        QList<QVariant> l;
        for (int i = 0; i < q.FieldCount(); ++i) l << q.Valor(r, i);
        linhas << l;
    }
    return linhas;
}

QList<TColunaModelo> Colunas(TvdConnection& c, const QString& tabela) {
    QList<TColunaModelo> colunas;
    const auto linhas = Linhas(c, QStringLiteral("SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, COALESCE(F.RDB$FIELD_SCALE, 0), "
                                                 "COALESCE(F.RDB$FIELD_SUB_TYPE, 0), COALESCE(RF.RDB$NULL_FLAG, F.RDB$NULL_FLAG, 0), "
                                                 "COALESCE(F.RDB$CHARACTER_LENGTH, F.RDB$FIELD_LENGTH) "
                                                 "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                                                 "WHERE RF.RDB$RELATION_NAME = '%1' AND F.RDB$COMPUTED_BLR IS NULL "
                                                 "ORDER BY RF.RDB$FIELD_POSITION")
                                      .arg(tabela.toUpper()));
    for (const auto& l : linhas) {
        TColunaModelo m;
        m.campo.nome = l[0].toString();
        const int tipo = l[1].toInt();
        const int escala = l[2].toInt();
        switch (tipo) {
        case 7:
        case 8:
        case 16: m.campo.tipo = escala < 0 ? TTipoCampoJet::Duplo : TTipoCampoJet::InteiroLongo; break;
        case 10:
        case 27: m.campo.tipo = TTipoCampoJet::Duplo; break;
        case 12:
        case 13:
        case 35: m.campo.tipo = TTipoCampoJet::DataHora; break;
        case 261: m.campo.tipo = l[3].toInt() == 1 ? TTipoCampoJet::Memo : TTipoCampoJet::OLE; break;
        default: m.campo.tipo = TTipoCampoJet::Texto; break;
        }
        m.obrigatoria = l[4].toInt() == 1;
        m.tamanho = l[5].toInt();
        colunas << m;
    }
    return colunas;
}

// Column -> (parent table, parent column) of the table's foreign keys.
QMap<QString, QPair<QString, QString>> ChavesEstrangeiras(TvdConnection& c, const QString& tabela) {
    QMap<QString, QPair<QString, QString>> fks;
    for (const auto& l : Linhas(c, QStringLiteral("SELECT TRIM(S.RDB$FIELD_NAME), TRIM(RC2.RDB$RELATION_NAME), TRIM(S2.RDB$FIELD_NAME) "
                                                  "FROM RDB$RELATION_CONSTRAINTS RC "
                                                  "JOIN RDB$REF_CONSTRAINTS R ON R.RDB$CONSTRAINT_NAME = RC.RDB$CONSTRAINT_NAME "
                                                  "JOIN RDB$RELATION_CONSTRAINTS RC2 ON RC2.RDB$CONSTRAINT_NAME = R.RDB$CONST_NAME_UQ "
                                                  "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME "
                                                  "JOIN RDB$INDEX_SEGMENTS S2 ON S2.RDB$INDEX_NAME = RC2.RDB$INDEX_NAME "
                                                  "AND S2.RDB$FIELD_POSITION = S.RDB$FIELD_POSITION "
                                                  "WHERE RC.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY' AND RC.RDB$RELATION_NAME = '%1'")
                                       .arg(tabela.toUpper())))
        fks.insert(l[0].toString().toUpper(), {l[1].toString(), l[2].toString()});
    return fks;
}

QSet<QString> ChavePrimaria(TvdConnection& c, const QString& tabela) {
    QSet<QString> pk;
    for (const auto& l : Linhas(c, QStringLiteral("SELECT TRIM(S.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS RC "
                                                  "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME "
                                                  "WHERE RC.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' AND RC.RDB$RELATION_NAME = '%1'")
                                       .arg(tabela.toUpper())))
        pk.insert(l[0].toString().toUpper());
    return pk;
}

QVariant ValorAccess(const TCampoAccess& campo, const QVariant& v) {
    if (!v.isValid() || v.isNull()) return {};
    switch (campo.tipo) {
    case TTipoCampoJet::DataHora:
        if (v.typeId() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
        if (v.typeId() == QMetaType::QTime) return QDateTime(QDate(1899, 12, 30), v.toTime());
        return v.toDateTime();
    case TTipoCampoJet::InteiroLongo: return v.toLongLong();
    case TTipoCampoJet::Duplo: return v.toDouble();
    case TTipoCampoJet::OLE: return v.toByteArray();
    default: return v.toString();
    }
}

// The table's value a row of a child may point at (the parent's rows are already built).
QVariant ValorPai(const QMap<QString, TTabelaAccess>& feitas, TvdConnection& modelo, const QString& tabela, const QString& coluna) {
    // a seed row first (its triggers kept its key), else the row made here
    const auto linhas = Linhas(modelo, QStringLiteral("SELECT FIRST 1 %1 FROM %2 WHERE %1 IS NOT NULL").arg(coluna, tabela));
    if (!linhas.isEmpty()) return linhas.first().first();
    const auto it = feitas.find(tabela.toUpper());
    if (it != feitas.end()) {
        const int i = it->IndiceCampo(coluna);
        for (auto l = it->linhas.crbegin(); l != it->linhas.crend(); ++l)
            if (i >= 0 && !l->value(i).isNull()) return l->value(i);
    }
    return {};
}

QVariant ValorNovo(const TColunaModelo& c, int n, bool chave) {
    switch (c.campo.tipo) {
    case TTipoCampoJet::InteiroLongo: return qint64(chave ? 900000 + n : 1);
    case TTipoCampoJet::Duplo: return chave ? double(900000 + n) : 1.5;
    case TTipoCampoJet::DataHora: return QDateTime(QDate(2024, 3, 15), QTime(0, 0));
    case TTipoCampoJet::OLE: return QByteArray("\x01\x02", 2);
    case TTipoCampoJet::Memo: return QStringLiteral("Observação");
    default: return chave ? QStringLiteral("K%1").arg(n).left(qMax(1, c.tamanho)) : QStringLiteral("S");
    }
}

struct TOrigemTeste {
    QList<TTabelaAccess> tabelas;
    QMap<QString, int> linhasPorTabela;  // upper-cased name -> rows in the file
};

TOrigemTeste MontaOrigem(int edicao, TvdConnection& modelo) {
    TConversaoFirebirdController controller;
    TTabelasImportacao lista;
    controller.CarregaTabelas(edicao, lista);
    QMap<QString, TTabelaAccess> feitas;
    QMap<QString, int> posicao;
    for (int i = 0; i < lista.Count(); ++i)
        posicao.insert(TConversaoFirebirdController::NomeTabelaDestino(lista.Item(i).nome).toUpper(), i);
    TOrigemTeste origem;
    for (int i = 0; i < lista.Count(); ++i) {
        const QString nome = lista.Item(i).nome;
        const QString destino = TConversaoFirebirdController::NomeTabelaDestino(nome);
        const QList<TColunaModelo> colunas = Colunas(modelo, destino);
        const auto fks = ChavesEstrangeiras(modelo, destino);
        const QSet<QString> pk = ChavePrimaria(modelo, destino);
        TTabelaAccess t;
        t.nome = nome;
        for (const TColunaModelo& c : colunas) t.campos << c.campo;
        QStringList nomes;
        for (const TColunaModelo& c : colunas) nomes << c.campo.nome;
        for (const auto& l : Linhas(modelo, QStringLiteral("SELECT %1 FROM %2").arg(nomes.join(", "), destino))) {
            TLinhaAccess linha;
            for (int k = 0; k < colunas.size(); ++k) linha << ValorAccess(colunas[k].campo, l.value(k));
            t.linhas << linha;
        }
        TLinhaAccess nova;
        for (const TColunaModelo& c : colunas) {
            const QString up = c.campo.nome.toUpper();
            if (fks.contains(up) && !pk.contains(up) && posicao.value(fks[up].first.toUpper(), -1) > i) {
                nova << QVariant();  // a parent copied after this table: no reference can hold
            } else if (!fks.contains(up) && up == QLatin1String("CDEMPRESA") && destino.toUpper() != QLatin1String("EMREMPRESA")) {
                nova << ValorAccess(c.campo, ValorPai(feitas, modelo, QStringLiteral("emrEmpresa"), QStringLiteral("cdEmpresa")));
            } else if (fks.contains(up)) {
                QVariant pai = ValorPai(feitas, modelo, fks[up].first, fks[up].second);
                nova << ValorAccess(c.campo, pai);
            } else {
                nova << ValorNovo(c, i, pk.contains(up));
            }
        }
        t.linhas << nova;
        feitas.insert(nome.toUpper(), t);
        origem.tabelas << t;
        origem.linhasPorTabela.insert(destino.toUpper(), t.linhas.size());
    }
    return origem;
}

std::unique_ptr<TLeitorAccess> Leitor(const QList<TTabelaAccess>& tabelas) {
    auto leitor = std::make_unique<TLeitorAccessMemoria>();
    for (const TTabelaAccess& t : tabelas) leitor->Adiciona(t);
    return leitor;
}
}  // namespace

class ConversorAccess : public ::testing::Test {
protected:
    void SetUp() override {
        QString erro;
        ASSERT_TRUE(sink.Inicia(&erro)) << erro.toStdString();
        TvdEmail::ArquivoCA = sink.Certificado();
        GravaIniSistema(QStringLiteral("EmailSuporte"), QStringLiteral("Servidor"), QStringLiteral("127.0.0.1"));
        GravaIniSistema(QStringLiteral("EmailSuporte"), QStringLiteral("Porta"), QString::number(sink.Porta()));
        GravaIniSistema(QStringLiteral("EmailSuporte"), QStringLiteral("Conta"), QStringLiteral("conversao@granja.local"));
        GravaIniSistema(QStringLiteral("EmailSuporte"), QStringLiteral("Senha"), QStringLiteral("c0nta#smtp"));
        GravaIniSistema(ChaveSistemaIni::AtendimentoEmail, QStringLiteral("suporte@vandorel.local"));
    }
    void TearDown() override { TvdEmail::ArquivoCA.clear(); }

    // An installation configured for Access in the test's data folder.
    void PreparaInstalacao(int edicao, bool barraFinal = true) {
        {
            TBancoFazenda modelo(amb, QStringLiteral("modelo.fdb"));
            origem = MontaOrigem(edicao, modelo.Conexao());
        }
        QFile::remove(amb.Arquivo(QStringLiteral("modelo.fdb")));
        for (TTabelaAccess& t : origem.tabelas) {
            // the data fixes add the placeholder note an Access file lacks
            if (t.nome == QLatin1String("evdNota"))
                t.linhas.removeIf([&t](const TLinhaAccess& l) { return l.value(t.ExigeCampo(QStringLiteral("cdNota"))).toInt() == -1; });
            if (t.nome == QLatin1String("emrConfig"))
                for (TLinhaAccess& l : t.linhas) l[t.ExigeCampo(QStringLiteral("nuSerie"))] = QStringLiteral("778899");
        }
        TIniFile ini(Pastas::ArquivoDados(QStringLiteral("BD_CONFIG.ini")));
        const QString secao = TvdConversorAccessFirebird::SecaoConexao(edicao);
        QString pasta = amb.Pasta();
        if (!barraFinal) pasta.chop(1);
        ini.WriteString(secao, QStringLiteral("BD"), QStringLiteral("ACCESS"));
        ini.WriteString(secao, QStringLiteral("CaminhoArquivo"), pasta);
        ini.WriteString(secao, QStringLiteral("NomeArquivo"), TvdConversorAccessFirebird::NomeArquivoAccess(edicao));
        amb.EscreveArquivo(TvdConversorAccessFirebird::NomeArquivoAccess(edicao), QStringLiteral("arquivo Access da granja"));
    }
    void Configura(TvdConversorAccessFirebird& conversor) const {
        const QList<TTabelaAccess> tabelas = origem.tabelas;
        conversor.abreLeitor = [tabelas](const QString& arquivo) {
            if (!QFileInfo::exists(arquivo)) throw EvdErro(QStringLiteral("Arquivo não encontrado: ") + arquivo);
            return Leitor(tabelas);
        };
    }
    QString Ini(const QString& secao, const QString& chave) const {
        return TIniFile(Pastas::ArquivoDados(QStringLiteral("BD_CONFIG.ini"))).ReadString(secao, chave);
    }
    QString Log() const { return amb.LeArquivo(QStringLiteral("LogMigracao.txt")); }

    TAmbienteTeste amb;
    TSumidouroSmtp sink{QStringLiteral("conversao@granja.local"), QStringLiteral("c0nta#smtp")};
    TOrigemTeste origem;
};

TEST_F(ConversorAccess, ConversaoComSucessoLevaAsLinhasETrocaAConfiguracao) {
    PreparaInstalacao(kEdicaoPrincipal);
    TvdConversorAccessFirebird conversor(kEdicaoPrincipal);
    Configura(conversor);
    conversor.MostraProgresso = true;
    ASSERT_TRUE(conversor.Converte()) << Log().toStdString();

    const int listadas = origem.tabelas.size();
    TvdFormProgressConversorFirebird* progresso = conversor.Progresso();
    // the title line is written in capitals, as in every progress window
    EXPECT_EQ(progresso->windowTitle(), QStringLiteral("Aguarde, convertendo Banco de Dados"));
    EXPECT_EQ(progresso->stTitulo->text().compare(QStringLiteral("Aguarde, convertendo Banco de Dados"), Qt::CaseInsensitive), 0);
    EXPECT_EQ(progresso->Gauge1->value(), listadas + 5);
    EXPECT_TRUE(progresso->btCancelar->isHidden());
    EXPECT_FALSE(progresso->isVisible());
    EXPECT_EQ(conversor.TotalPassos(), listadas + 5);
    EXPECT_EQ(conversor.Passos(), listadas + 5);
    EXPECT_EQ(conversor.Progresso()->Gauge1->maximum(), listadas + 5);
    EXPECT_EQ(conversor.Erros(), 0);

    EXPECT_EQ(Ini("ConexaoMirel", "BD"), QStringLiteral("FIREBIRD"));
    EXPECT_EQ(Ini("ConexaoMirel", "NomeArquivo"), QStringLiteral("BDMr.fdb"));
    EXPECT_TRUE(QFileInfo::exists(amb.Arquivo("BDMr.fdb")));
    EXPECT_FALSE(QFileInfo::exists(amb.Arquivo("BDMr.mdb")));
    EXPECT_EQ(amb.LeArquivo("bancos/bdmrConvertido.mdb"), QStringLiteral("arquivo Access da granja"));

    const QString log = Log();
    EXPECT_TRUE(log.startsWith(QStringLiteral("Inicio da conversão de dados: "))) << log.toStdString();
    for (const QString& s : TvdConversorAccessFirebird::ScriptsConversao())
        EXPECT_TRUE(log.contains(QStringLiteral("Executando o script \"") + s)) << s.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Executando o script \"3_CONVERSAO_DADOS.txt\"..")));
    EXPECT_TRUE(log.contains(QStringLiteral("Tempo de Conversão: ")));
    EXPECT_TRUE(log.contains(QStringLiteral("Banco Access copiado para pasta Bancos da instalação.")));
    EXPECT_TRUE(log.contains(QStringLiteral("Banco Access excluído.")));
    EXPECT_TRUE(log.contains(QStringLiteral("Total de erros encontrados: 0")));

    // every listed table holds the file's rows as the data fixes left them
    TBaseAccess corrigida(Leitor(origem.tabelas));
    TConversaoFirebirdController().AjustaBanco(kEdicaoPrincipal, corrigida);
    auto banco = TBancoTeste::AbreBanco(amb.Arquivo("BDMr.fdb"), QStringLiteral("conferencia"));
    int comLinhas = 0;
    for (const TTabelaAccess& t : origem.tabelas) {
        const QString destino = TConversaoFirebirdController::NomeTabelaDestino(t.nome);
        const int linhas = Linhas(*banco, QStringLiteral("SELECT COUNT(*) FROM %1").arg(destino)).first().first().toInt();
        EXPECT_EQ(linhas, corrigida.Tabela(t.nome).linhas.size()) << destino.toStdString();
        comLinhas += linhas > 0 ? 1 : 0;
    }
    EXPECT_GT(comLinhas, origem.tabelas.size() * 3 / 4);
    // the made row of a table the fixes leave alone, value by value
    const auto empresa = Linhas(*banco, "SELECT nuSerie FROM emrConfig");
    ASSERT_FALSE(empresa.isEmpty());
    EXPECT_EQ(empresa.first().first().toString().trimmed(), QStringLiteral("778899"));
    banco->Close();

    const auto mensagens = sink.Mensagens();
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens[0].tls);
    EXPECT_EQ(mensagens[0].para, QStringList{QStringLiteral("suporte@vandorel.local")});
    EXPECT_TRUE(mensagens[0].assunto.startsWith(QStringLiteral("Conversão Firebird com Sucesso - "))) << mensagens[0].assunto.toStdString();
    EXPECT_TRUE(mensagens[0].assunto.endsWith(QStringLiteral("778899"))) << mensagens[0].assunto.toStdString();
    EXPECT_TRUE(mensagens[0].corpo.contains(QStringLiteral("Local do banco de dados: ") + amb.Arquivo("BDMr.fdb")));
    // isql gets user and password from its environment only
    QString usuario, senha;
    TConversaoFirebirdController::Credenciais(usuario, senha);
    ASSERT_FALSE(conversor.UltimosArgumentosIsql().isEmpty());
    for (const QString& a : conversor.UltimosArgumentosIsql()) {
        EXPECT_FALSE(!senha.isEmpty() && a.contains(senha)) << a.toStdString();
        EXPECT_FALSE(a.startsWith(QLatin1String("-p"), Qt::CaseInsensitive)) << a.toStdString();
    }
}

// ---- failures: the configuration stays on Access, the log is written, the report says so

enum class TFalha { ScriptComComandoRecusado, SaidaComSqlErrorSemAfterLine, TabelaListadaAusente };

struct CasoFalha {
    const char* nome;
    TFalha falha;
};

class FalhaConversorAccess : public ConversorAccess, public ::testing::WithParamInterface<CasoFalha> {};

TEST_P(FalhaConversorAccess, TerminaSemTrocarOBanco) {
    PreparaInstalacao(kEdicaoPrincipal);
    TvdConversorAccessFirebird conversor(kEdicaoPrincipal);
    switch (GetParam().falha) {
    case TFalha::ScriptComComandoRecusado: {
        QDir().mkpath(amb.Arquivo("scripts_teste"));
        for (const QString& s : TvdConversorAccessFirebird::ScriptsConversao()) {
            QFile f(Pastas::ArquivoCompartilhado(QStringLiteral("scripts/") + s));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << s.toStdString();
            QString texto = QString::fromUtf8(f.readAll());
            if (s == TvdConversorAccessFirebird::ScriptsConversao().first())
                texto = QStringLiteral("INSERT INTO TABELA_QUE_NAO_EXISTE (CD) VALUES (1);\n") + texto;
            amb.EscreveArquivo(QStringLiteral("scripts_teste/") + s, texto);
        }
        conversor.pastaScripts = amb.Arquivo("scripts_teste");
        break;
    }
    case TFalha::SaidaComSqlErrorSemAfterLine: {
        const QString wrapper = amb.Arquivo("isql-teste.sh");
        amb.EscreveArquivo("isql-teste.sh", QStringLiteral("#!/bin/sh\necho \"SQL error code = -104\"\nexec \"%1\" \"$@\"\n").arg(ProgramaIsql()));
        QFile::setPermissions(wrapper, QFile::permissions(wrapper) | QFileDevice::ExeOwner);
        conversor.programaIsql = wrapper;
        break;
    }
    case TFalha::TabelaListadaAusente:
        origem.tabelas.removeIf([](const TTabelaAccess& t) { return t.nome == QLatin1String("evdPais"); });
        break;
    }
    Configura(conversor);
    EXPECT_FALSE(conversor.Converte());
    EXPECT_EQ(Ini("ConexaoMirel", "BD"), QStringLiteral("ACCESS"));
    EXPECT_EQ(Ini("ConexaoMirel", "NomeArquivo"), QStringLiteral("BDMr.mdb"));
    EXPECT_EQ(Ini("ConexaoMirel", "CaminhoArquivo"), amb.Pasta());
    EXPECT_TRUE(QFileInfo::exists(amb.Arquivo("BDMr.mdb")));
    EXPECT_FALSE(QFileInfo::exists(amb.Arquivo("bancos/bdmrConvertido.mdb")));
    const QString log = Log();
    EXPECT_TRUE(log.startsWith(QStringLiteral("Inicio da conversão de dados: "))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Total de erros encontrados: "))) << log.toStdString();
    const auto mensagens = sink.Mensagens();
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens[0].assunto.startsWith(QStringLiteral("Ocorreu erro no processo de Conversão Firebird - ")))
        << mensagens[0].assunto.toStdString();
}

INSTANTIATE_TEST_SUITE_P(ConversorAccess, FalhaConversorAccess,
                         ::testing::Values(CasoFalha{"script com comando recusado", TFalha::ScriptComComandoRecusado},
                                           CasoFalha{"saida com SQL error sem After line", TFalha::SaidaComSqlErrorSemAfterLine},
                                           CasoFalha{"tabela listada ausente", TFalha::TabelaListadaAusente}),
                         [](const auto& info) { return NomeCaso(info.param.nome); });

TEST_F(ConversorAccess, SemPastaBancosFalhaNaPreparacaoSemLog) {
    PreparaInstalacao(kEdicaoPrincipal);
    amb.EscreveArquivo("bancos", QStringLiteral("um arquivo no lugar da pasta"));
    TvdConversorAccessFirebird conversor(kEdicaoPrincipal);
    Configura(conversor);
    try {
        conversor.Converte();
        ADD_FAILURE() << "a preparação devia falhar";
    } catch (const EvdErro& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Pasta bancos não existe na instalação."));
    }
    EXPECT_FALSE(QFileInfo::exists(amb.Arquivo("LogMigracao.txt")));
    EXPECT_EQ(Ini("ConexaoMirel", "BD"), QStringLiteral("ACCESS"));
    EXPECT_EQ(Ini("ConexaoMirel", "NomeArquivo"), QStringLiteral("BDMr.mdb"));
    const auto mensagens = sink.Mensagens();
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens[0].assunto.startsWith(QStringLiteral("Ocorreu erro no processo de Conversão Firebird - ")));
    EXPECT_TRUE(mensagens[0].corpo.contains(QStringLiteral("Pasta bancos não existe na instalação.")));
}

TEST_F(ConversorAccess, OutroProdutoNaoConfiguraOFirebird) {
    PreparaInstalacao(kEdicaoPrincipal);
    TvdConversorAccessFirebird conversor(11);
    Configura(conversor);
    try {
        conversor.Converte();
        ADD_FAILURE() << "a preparação devia falhar";
    } catch (const EvdErro& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Não foi possível configurar o Firebird"));
    }
    EXPECT_EQ(Ini("ConexaoMirel", "BD"), QStringLiteral("ACCESS"));
}

// The multiplier edition: its own section (written ConexaoMULT elsewhere), its own files, a folder
// without a trailing slash.
TEST_F(ConversorAccess, EdicaoMultiplicadoraGravaNaSecaoExistente) {
    PreparaInstalacao(kEdicaoMultiplicador, false);
    TvdConversorAccessFirebird conversor(kEdicaoMultiplicador);
    Configura(conversor);
    ASSERT_TRUE(conversor.Converte()) << Log().toStdString();
    EXPECT_EQ(conversor.NovoBanco(), amb.Arquivo("BDMrmult.fdb"));
    EXPECT_EQ(conversor.CopiaTrabalho(), amb.Arquivo("Copia_bdmrMult.mdb"));
    EXPECT_EQ(conversor.TotalPassos(), origem.tabelas.size() + 5);
    const QStringList secoes = TIniFile(Pastas::ArquivoDados(QStringLiteral("BD_CONFIG.ini"))).ReadSections();
    EXPECT_TRUE(secoes.contains(QStringLiteral("ConexaoMULT"))) << secoes.join(',').toStdString();
    EXPECT_FALSE(secoes.contains(QStringLiteral("ConexaoMult"))) << secoes.join(',').toStdString();
    EXPECT_EQ(Ini("ConexaoMult", "BD"), QStringLiteral("FIREBIRD"));
    EXPECT_EQ(Ini("ConexaoMult", "NomeArquivo"), QStringLiteral("BDMrmult.fdb"));
    EXPECT_FALSE(QFileInfo::exists(amb.Arquivo("BDMrmult.mdb")));
    EXPECT_EQ(amb.LeArquivo("bancos/bdmrmultConvertido.mdb"), QStringLiteral("arquivo Access da granja"));
    EXPECT_TRUE(QFileInfo::exists(amb.Arquivo("LogMigracao.txt")));
}

// ---- the program's start on an installation configured for Access

class InicioConversaoAccess : public ConversorAccess {
protected:
    void SetUp() override {
        ConversorAccess::SetUp();
        salvo = vdAplicacao;
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            mensagens << t;
            return 1;
        });
    }
    void TearDown() override {
        uvdManutencao::DefinePreparoConversor(nullptr);
        DefineRespostaMensagens(nullptr);
        DefineAtualizacaoBanco(nullptr);
        vdAplicacao = salvo;
        ConversorAccess::TearDown();
    }
    TvdAplicacao salvo;
    QStringList mensagens;
};

TEST_F(InicioConversaoAccess, ConversaoJaTentadaMostraOSuporteETermina) {
    PreparaInstalacao(kEdicaoPrincipal);
    GravaIniSistema(QStringLiteral("Backup"), QStringLiteral("ExecutouConversao"), QStringLiteral("S"));
    bool mostrou = false;
    EXPECT_EQ(ProgramaTeste::Executa([&](TfmrMenu&) { mostrou = true; }), 0);
    EXPECT_FALSE(mostrou);
    EXPECT_EQ(mensagens, QStringList{MsgSistemaNaoFuncionaMaisAccess()});
    EXPECT_FALSE(QFileInfo::exists(amb.Arquivo("BDMr.fdb")));
    EXPECT_EQ(Ini("ConexaoMirel", "BD"), QStringLiteral("ACCESS"));
    EXPECT_TRUE(sink.Mensagens().isEmpty());
}

TEST_F(InicioConversaoAccess, ConversaoNaPartidaEProximaPartidaNoFirebird) {
    PreparaInstalacao(kEdicaoPrincipal);
    uvdManutencao::DefinePreparoConversor([this](TvdConversorAccessFirebird& c) { Configura(c); });
    bool mostrou = false;
    EXPECT_EQ(ProgramaTeste::Executa([&](TfmrMenu&) { mostrou = true; }), 0);
    EXPECT_FALSE(mostrou);
    EXPECT_EQ(mensagens, QStringList{MsgConversaoRealizada()}) << Log().toStdString();
    EXPECT_EQ(Ini("ConexaoMirel", "BD"), QStringLiteral("FIREBIRD"));
    EXPECT_NE(LeIniSistema(QStringLiteral("Backup"), QStringLiteral("ExecutouConversao")), QStringLiteral("S"));

    mensagens.clear();
    bool login = false;
    EXPECT_EQ(ProgramaTeste::Executa([&](TfmrMenu& menu) {
                  ProgramaTeste::Processa();
                  // the file's administrator has no password of this program yet: it is asked first
                  if (auto* senha = menu.findChild<TfmrSenhaAdministrador*>(); senha && senha->isVisible()) {
                      senha->ebSenha->setText(ProgramaTeste::kSenha);
                      senha->ebConfirmacao->setText(ProgramaTeste::kSenha);
                      senha->accept();
                      ProgramaTeste::Processa();
                  }
                  login = menu.FormLoginAberto() != nullptr;
                  if (!login) {
                      QStringList abertas;
                      for (QWidget* w : QApplication::topLevelWidgets())
                          if (w->isVisible()) abertas << QString::fromLatin1(w->metaObject()->className());
                      for (QWidget* w : menu.findChildren<QWidget*>())
                          if (w->isWindow() && w->isVisible()) abertas << QString::fromLatin1(w->metaObject()->className());
                      ADD_FAILURE() << abertas.join(',').toStdString() << " pendente=" << menu.LoginPendente();
                  }
                  EXPECT_EQ(Sessao().tipoBanco, TvdDBType::vddbtypeFirebird);
                  EXPECT_EQ(GetCaminhoBanco(), amb.Arquivo("BDMr.fdb"));
              }),
              0);
    EXPECT_TRUE(login) << mensagens.join(" | ").toStdString();
}

TEST_F(InicioConversaoAccess, ConversaoQueFalhaMarcaETermina) {
    PreparaInstalacao(kEdicaoPrincipal);
    origem.tabelas.removeIf([](const TTabelaAccess& t) { return t.nome == QLatin1String("evdPais"); });
    uvdManutencao::DefinePreparoConversor([this](TvdConversorAccessFirebird& c) { Configura(c); });
    EXPECT_EQ(ProgramaTeste::Executa([](TfmrMenu&) { ADD_FAILURE() << "o programa devia terminar"; }), 0);
    EXPECT_EQ(mensagens, QStringList{MsgSistemaNaoFuncionaMaisAccess()});
    EXPECT_EQ(LeIniSistema(QStringLiteral("Backup"), QStringLiteral("ExecutouConversao")), QStringLiteral("S"));
    EXPECT_EQ(Ini("ConexaoMirel", "BD"), QStringLiteral("ACCESS"));
}

TEST_F(ConversorAccess, ArquivoAccessComOutraGrafiaConfigurada) {
    PreparaInstalacao(kEdicaoPrincipal);
    QFile::rename(amb.Arquivo("BDMr.mdb"), amb.Arquivo("bdmr.mdb"));
    TIniFile(Pastas::ArquivoDados(QStringLiteral("BD_CONFIG.ini"))).WriteString("ConexaoMirel", "NomeArquivo", "bdmr.mdb");
    amb.EscreveArquivo("bancos", QStringLiteral("a preparação para aqui"));
    TvdConversorAccessFirebird conversor(kEdicaoPrincipal);
    EXPECT_THROW(conversor.Converte(), EvdErro);
    EXPECT_EQ(conversor.ArquivoAccess(), amb.Arquivo("bdmr.mdb"));
    EXPECT_EQ(conversor.NovoBanco(), amb.Arquivo("BDMr.fdb"));
    EXPECT_EQ(Ini("ConexaoMirel", "NomeArquivo"), QStringLiteral("bdmr.mdb"));
}

TEST(ProgressoConversorAccess, TresAvisosEmNegrito) {
    TvdFormProgressConversorFirebird janela;
    const QList<QLabel*> avisos{janela.lbAguarde, janela.lbMinutos, janela.lbPerda};
    const QStringList textos{QStringLiteral("Favor aguardar a atualização do seu banco de dados."),
                             QStringLiteral("Essa operação pode levar alguns minutos."),
                             QStringLiteral("Interromper esse processo pode causar perda de dados.")};
    for (int i = 0; i < avisos.size(); ++i) {
        EXPECT_EQ(avisos[i]->text(), textos[i]);
        EXPECT_TRUE(avisos[i]->font().bold());
    }
    janela.show();
    QApplication::processEvents();
    // every text fits its line
    for (QLabel* l : avisos) EXPECT_LE(l->sizeHint().width(), l->width()) << l->text().toStdString();
}
