/*
 * Turns an edition code, a program file name or a database kind into the fixed texts that go with
 * it. Titles and connection sections come from the objects TFabricaSistema hands out, while
 * database names and extensions are set here. The current edition's section and configuration
 * table follow the code held in Sessao(), whereas RetornaCodigoProduto works from the executable's
 * path.
 */
#include "core/util/Produto.h"

#include "core/util/Sistemas.h"

#include <QCoreApplication>
#include <QFileInfo>

QString RetornaCodigoProdutoDoArquivo(const QString& arquivoPrograma) {
    // Both separators are accepted whatever the platform. Without one, both searches give -1 and
    // mid(0) keeps the whole name.
    const qsizetype barra = qMax(arquivoPrograma.lastIndexOf('/'), arquivoPrograma.lastIndexOf('\\'));
    const ISistemaPtr s = TFabricaSistema::GetSistemaPorArquivo(arquivoPrograma.mid(barra + 1));
    return s ? QString::number(s->GetCodigo()) : QString();
}

QString RetornaCodigoProduto() {
    return QCoreApplication::instance() ? RetornaCodigoProdutoDoArquivo(QCoreApplication::applicationFilePath()) : QString();
}

QString RetornaNomeSistema(int codigo) {
    const ISistemaPtr s = TFabricaSistema::GetSistema(codigo);
    return s ? s->GetTitulo() : QStringLiteral("Não implementada");
}

QString RetornaSecaoConexao(int codigo) {
    const ISistemaPtr s = TFabricaSistema::GetSistema(codigo);
    return s ? s->GetSecaoConexao() : QString();
}

QString RetornaSecaoConexaoSistemaAtual() { return RetornaSecaoConexao(Sessao().cdSistema.toInt()); }

QString RetornaNomeBancoProduto(int codigo) {
    // The codes 10 and 12 are tested again in RetornaTabelaConfigProduto, so a new edition has to
    // be added in both.
    switch (codigo) {
    case 10: return QStringLiteral("BDMR");
    case 12: return QStringLiteral("BDMRMULT");
    default: return {};
    }
}

QString RetornaTabelaConfigProduto() {
    const int codigo = Sessao().cdSistema.toInt();
    return (codigo == 10 || codigo == 12) ? QStringLiteral("EMRCONFIG") : QString();
}

bool BancoDemonstracao(const QString& caminhoBanco) {
    // The whole path is searched in upper case, so a folder with this name counts as well as the
    // file.
    return caminhoBanco.toUpper().contains(QLatin1String("BDMRDEMONSTRACAO"));
}

QString RetornaAvisoManutencao() {
    if (Sessao().tipoBanco != TvdDBType::vddbtypeFirebird) return {};
    return QStringLiteral("Tente mais tarde, o banco de dados pode estar em manutenção.\r\n\r\n");
}

QString RetornaExtensaoBanco(TvdDBType tipo) {
    switch (tipo) {
    case TvdDBType::vddbtypeMSAccess: return QStringLiteral(".MDB");
    case TvdDBType::vddbtypeFirebird: return QStringLiteral(".FDB");
    default: return QStringLiteral(".NONE");
    }
}

QString RetornaExtensaoBackup(TvdDBType tipo) {
    switch (tipo) {
    case TvdDBType::vddbtypeMSAccess: return QStringLiteral(".cpa");
    case TvdDBType::vddbtypeFirebird: return QStringLiteral(".fbk");
    default: return QStringLiteral(".none");
    }
}

QString RetornaTextoTipoBanco(TvdDBType tipo) {
    switch (tipo) {
    case TvdDBType::vddbtypeMSAccess: return QStringLiteral("ACCESS");
    case TvdDBType::vddbtypeFirebird: return QStringLiteral("FIREBIRD");
    default: return {};
    }
}
