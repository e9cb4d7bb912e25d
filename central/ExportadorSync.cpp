#include "central/ExportadorSync.h"

#include "core/util/Datas.h"
#include "core/util/Excecoes.h"
#include "core/util/Pastas.h"
#include "core/util/Texto.h"

#include <QDir>
#include <QFileInfo>

QString PastaTrabalhoExportacao() {
    const QString pasta = Pastas::Dados() + QStringLiteral("VANDOREL Mirel/");
    QDir().mkpath(pasta);
    return pasta;
}

QString TExportadorSync::Pasta() const {
    if (m_pasta.isEmpty()) return PastaTrabalhoExportacao();
    return m_pasta.endsWith(QLatin1Char('/')) ? m_pasta : m_pasta + QLatin1Char('/');
}

QString TExportadorSync::CaminhoArquivoRegistros() const { return Pasta() + m_nomeRegistros; }
QString TExportadorSync::CaminhoArquivoXML() const { return Pasta() + m_nomeXML; }

QString TExportadorSync::GeraNomesArquivos(const QDateTime& agora) {
    bool okSerie = false, okGranja = false;
    const qint64 serie = m_primeiro.trimmed().toLongLong(&okSerie);
    const qint64 granja = m_cdEmpresa.trimmed().toLongLong(&okGranja);
    if (!okSerie) throw EvdErro(QStringLiteral("O número de série \"%1\" não é um número.").arg(m_primeiro));
    if (!okGranja) throw EvdErro(QStringLiteral("O código da granja \"%1\" não é um número.").arg(m_cdEmpresa));
    const QString inicio = QStringLiteral("VandorelMirel") +
                           (m_cdSistema == 10 || m_cdSistema == 12 ? QStringLiteral("00") : QStringLiteral("XX")) +
                           StrZero(serie, 8) + StrZero(granja, 3);
    const QString pasta = Pasta();
    // An hour later on the same date: the names come round again after 24 steps.
    for (int passo = 0; passo < 24; ++passo) {
        const QTime hora = agora.time().addSecs(passo * 3600);
        const QString tronco = inicio + agora.date().toString(QStringLiteral("yyyyMMdd")) + hora.toString(QStringLiteral("HHmmss"));
        // The document of an earlier run may still wait to be sent: it is never overwritten either.
        if (QFileInfo::exists(pasta + tronco + QStringLiteral(".vdr")) || QFileInfo::exists(pasta + tronco + QStringLiteral(".XML")))
            continue;
        m_nomeRegistros = tronco + QStringLiteral(".vdr");
        m_nomeXML = tronco + QStringLiteral(".XML");
        return m_nomeRegistros;
    }
    throw EvdErro(QStringLiteral("A pasta \"%1\" já tem arquivos de exportação desta granja para todas as horas de hoje. "
                                 "Envie-os ou remova-os e exporte novamente.")
                      .arg(QDir::toNativeSeparators(QDir(pasta).absolutePath())));
}

QDate TExportadorSync::CalculaDataInicial(const QDate& hoje) {
    m_hoje = hoje;
    const QDate primeiroDia(hoje.year(), hoje.month(), 1);
    QDate inicio;
    m_diferencial = false;
    if (m_tipo == QLatin1String("M") || m_tipo == QLatin1String("3")) {
        inicio = SomaData(0, m_tipo == QLatin1String("M") ? -12 : -3, 0, primeiroDia);
        m_anoCabecalho = inicio.year();
        m_mesCabecalho = inicio.month();
        m_periodo = inicio.toString(QStringLiteral("dd/MM/yyyy"));
        return inicio;
    }
    m_anoCabecalho = hoje.year();
    m_mesCabecalho = hoje.month();
    if (m_tipo == QLatin1String("T")) {
        m_periodo = QStringLiteral("TUDO");
    } else {
        m_periodo = QStringLiteral("DIFF");
        m_diferencial = true;
    }
    return {};
}

QString TExportadorSync::LinhaCabecalho() const { return linhaCabecalho(m_primeiro); }

QString TExportadorSync::linhaCabecalho(const QString& serie) const {
    RegistroCentral::TCabecalho c;
    c.ano = m_anoCabecalho;
    c.mes = m_mesCabecalho;
    c.serie = serie;
    c.cdEmpresa = m_cdEmpresa;
    c.nmEmpresa = m_nmEmpresa;
    c.release = m_release;
    c.flSPS = m_flSPS;
    c.periodo = m_periodo;
    c.flInicioSemana = m_flInicioSemana;
    return RegistroCentral::LinhaCabecalho(c);
}
