#pragma once
// The maker's news feed, fetched once per login in a background thread and left as an
// XML file in the data folder, where the dashboard reads it. Any failure leaves the
// previous file exactly as it was.
#include <QString>
#include <QThread>

// The feed file name shared with the dashboard.
extern const QString NomeArquivoFeedPortal;
QString CaminhoArquivoFeedPortal();
// Sistema.ini [Portal] FeedPortugues / FeedEspanhol, with the maker's addresses as defaults.
QString EnderecoFeedPortal(bool traducaoAtiva);

// One GET with time-outs; the answer must be an XML document, which replaces the file
// in one step. False on any failure (the file is then untouched).
bool BaixaFeedPortal(const QString& endereco, const QString& arquivo, int tempoLimiteSeg = 30);

// The thread: created running, frees itself; nothing waits for it.
class TRecebeFeedPortal : public QThread {
    Q_OBJECT
public:
    static TRecebeFeedPortal* Inicia(const QString& endereco, const QString& arquivo);
    bool Sucesso() const { return m_sucesso; }

protected:
    void run() override;

private:
    TRecebeFeedPortal(QString endereco, QString arquivo);
    QString m_endereco;
    QString m_arquivo;
    bool m_sucesso = false;
};
