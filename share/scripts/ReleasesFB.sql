-- Release script of the Firebird database. Sections stand newest first: a release adds its own at the top,
-- a line "[dd/mm/yyyy]", its statements, and the end mark "@" on a line of its own. Each pending section runs
-- in one transaction and its date is recorded in emrRelease.DataScript. A section that creates tables commits
-- before rows go into them, so definitions and rows live in separate sections.

[09/12/2026]
-- the indexes the maternity movements, the covering pairs and the lot balances by phase are
-- read by; a database created from the schema already has them
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_EMRMOVMATERNIDADE_PARTOORIG')) THEN
    EXECUTE STATEMENT 'CREATE INDEX IX_EMRMOVMATERNIDADE_PARTOORIG ON emrMovMaternidade (cdPartoOrigem)';
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_EMRMOVMATERNIDADE_PARTODEST')) THEN
    EXECUTE STATEMENT 'CREATE INDEX IX_EMRMOVMATERNIDADE_PARTODEST ON emrMovMaternidade (cdPartoDestino)';
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_EMRCOBERTURA_MATRIZCICLO')) THEN
    EXECUTE STATEMENT 'CREATE INDEX IX_EMRCOBERTURA_MATRIZCICLO ON emrCobertura (cdMatriz, Ciclo)';
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_EMRMOVANIMAIS_LOTEFASE')) THEN
    EXECUTE STATEMENT 'CREATE INDEX IX_EMRMOVANIMAIS_LOTEFASE ON emrMovAnimais (cdLote, cdFase)';
END^
SET TERM ; ^
@

[05/12/2026]
SET TERM ^ ;
EXECUTE BLOCK AS
DECLARE m INTEGER;
BEGIN
  SELECT COALESCE(MAX(cdEstoqueMatrizSituacaoIdeal), 0) FROM emrEstoqueMatrizSituacaoIdeal INTO :m;
  EXECUTE STATEMENT 'CREATE SEQUENCE SEQ_EMRESTOQUEMATRIZSITIDEAL START WITH ' || :m;
  SELECT COALESCE(MAX(cdMovFinanceiraConfigParcelas), 0) FROM evdMovFinanceiraConfigParcelas INTO :m;
  EXECUTE STATEMENT 'CREATE SEQUENCE SEQ_EVDMOVFINCONFIGPARCELAS START WITH ' || :m;
  SELECT COALESCE(MAX(cdFiltroFinanceiro), 0) FROM ecusUlmbrookFiltroFinanceiro INTO :m;
  EXECUTE STATEMENT 'CREATE SEQUENCE SEQ_ECUSULMBROOKFILTROFIN START WITH ' || :m;
END^
SET TERM ; ^
@

[04/12/2026]
SET TERM ^ ;
EXECUTE SCRIPT "Procedimentos/sp_formatfloat.sql"^
EXECUTE SCRIPT "Procedimentos/sp_formatdate.sql"^
SET TERM ; ^
@

[03/12/2026]
EXECUTE SCRIPT "Esquema/LinhasIniciais.sql";
@

[02/12/2026]
EXECUTE SCRIPT "Esquema/Procedimentos.sql";
EXECUTE SCRIPT "Esquema/Gatilhos.sql";
@

[01/12/2026]
EXECUTE SCRIPT "Esquema/Geradores.sql";
EXECUTE SCRIPT "Esquema/Tabelas.sql";
EXECUTE SCRIPT "Esquema/Indices.sql";
EXECUTE SCRIPT "Esquema/ChavesEstrangeiras.sql";
@
