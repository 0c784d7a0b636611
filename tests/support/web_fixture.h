#pragma once

#include "alarm/alarm_document.h"
#include "media/movies_document.h"
#include "support/engine_fixture.h"
#include "support/web_client.h"
#include "web/web_server.h"

namespace lumivesta {

/// The engine with all its documents, and the web interface listening without a password.
class WebTest : public EngineTest {
protected:
    WebTest()
    {
        openMoviesDocument();
        openAlarmDocument();
        prefs::setprefsvalue("port", "8080");
        StartWebInterface();
    }

    static void putWebFile(const QString& name, const QByteArray& bytes)
    {
        putFile(prefs::dataPath("www/" + name), bytes);
    }

private:
    Service<Document> m_movies{LumivestaMoviesXML};
    Service<Document> m_alarm{AlarmXML};
    Service<HTTPServerSock1> m_webServer{LumivestaRemoteServer};
};

}  // namespace lumivesta
